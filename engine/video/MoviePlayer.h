#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class MovieClip;
class Renderer;
class RenderTarget;
class SoundSource;

enum class MovieSource { Clip, Url };
enum class MovieRenderMode { RenderTarget, MaterialOverride };
enum class MovieTimeReference { GameClock, AudioClock };
enum class MovieAudioOutput { None, Source };

// A simulated video player. A URL source is an absolute file URI ("file:///data/Intro.webm");
// the file must exist and be described by a sidecar "<file>.json" of
// {"length": seconds, "fps": frames per second, "width": pixels, "height": pixels}. A clip
// source uses the clip's description. No pictures are decoded: the player keeps time and frame
// numbers and hands its output texture to the target.
//
// Preparation completes `prepareFrames` frames after Prepare() (default 1), seeks `seekFrames`
// after the time is set; both always on a later frame. A missing file, sidecar or clip raises
// `failed` once and leaves the player idle: neither preparing, prepared nor playing.
// Playback advances in the frame phase by the time reference's delta: game clock = scaled time,
// audio clock = unscaled time. At the end `reachedEnd` is raised and the player wraps when
// looping, else stops on the last frame.
class MoviePlayer final : public Component {
 public:
  // Bounds of a described video: beyond them frame numbers would overflow or mean nothing.
  static constexpr double MaxLength = 1.0e6;  // seconds
  static constexpr double MaxFrameRate = 1000.0;
  static constexpr double MaxSize = 16384.0;  // pixels, either side

  MoviePlayer();
  ~MoviePlayer() override;

  MovieSource source = MovieSource::Clip;
  // An absolute file URL of a file inside the data or the streaming-assets folder, its
  // description beside it; any other (a path outside, a ".." step, escaped or not, a link that
  // leads out) fails to prepare.
  std::string url;
  Ref<MovieClip> clip;
  MovieRenderMode renderMode = MovieRenderMode::RenderTarget;
  Asset<RenderTarget> targetTexture;
  Ref<Renderer> targetRenderer;                 // material-override mode
  std::string targetMaterialProperty = "_MainTex";
  bool playOnEnable = true;  // only once a source is set: a player without one waits
  bool holdFirstFrame = false;  // Play waits until the first frame is ready
  bool dropLateFrames = true;   // false: at most one new frame a frame, time follows the frames
  MovieTimeReference timeReference = MovieTimeReference::GameClock;
  MovieAudioOutput audioOutput = MovieAudioOutput::Source;
  Ref<SoundSource> audioTarget;  // track 0 goes here when audioOutput is Source
  bool looping = false;
  bool notifyFrames = false;  // frameShown is raised only when set
  int prepareFrames = 1;
  int seekFrames = 1;

  void Prepare();
  void Play();
  void Pause();
  // Back to the start; the next Play prepares again.
  void Stop();

  bool Ready() const noexcept { return prepared_; }
  bool IsPreparing() const noexcept { return preparing_; }
  bool IsPlaying() const noexcept { return playing_; }
  bool IsPaused() const noexcept { return paused_; }
  bool IsSeeking() const noexcept { return seekTo_.has_value(); }
  bool CanSeek() const noexcept { return prepared_; }
  bool HasFailed() const noexcept { return failed_; }

  double Time() const noexcept { return time_; }
  // Starts a seek (clamped to the length); ignored until prepared.
  void SetTime(double seconds);
  double Length() const noexcept { return length_; }
  int64_t Frame() const noexcept { return frame_; }
  int64_t FrameCount() const noexcept;
  double FrameRate() const noexcept { return fps_; }
  int Width() const noexcept { return width_; }
  int Height() const noexcept { return height_; }
  // The texture the pictures go to: the target texture, or the player's own in override mode.
  RenderTarget* OutputTexture() const;

  // Tests: while held no frame comes and the time stands still, as in a stalled decoder.
  void HoldFrames(bool hold) { held_ = hold; }

  Event<MoviePlayer&> prepared;
  Event<MoviePlayer&> seeked;
  Event<MoviePlayer&> begun;
  Event<MoviePlayer&, int64_t> frameShown;
  Event<MoviePlayer&> reachedEnd;
  Event<MoviePlayer&, const std::string&> failed;

  // The file path of an absolute file URI (percent escapes decoded); nothing for anything else.
  static std::optional<std::string> FilePathOfUrl(const std::string& url);
  // The absolute file URI of an absolute path, with every byte outside the unreserved set and
  // "/" percent-escaped; empty for a path that is not absolute or holds a NUL.
  static std::string UrlOfFilePath(std::string_view path);

  void OnEnable() override;
  void OnFrame() override;

 private:
  bool Describe(std::string& error);
  void Fail(const std::string& text);
  void ApplyOutput();
  void ShowFrame(int64_t frame);
  void Advance(double delta);

  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool failed_ = false;
  bool started_ = false;  // begun raised for this playback
  bool held_ = false;
  int prepareDueFrame_ = 0;
  int seekDueFrame_ = 0;
  std::optional<double> seekTo_;
  double time_ = 0.0;
  double length_ = 0.0;
  double fps_ = 0.0;
  int width_ = 0;
  int height_ = 0;
  int64_t frame_ = -1;
  std::shared_ptr<RenderTarget> ownTexture_;
};

}  // namespace engine
