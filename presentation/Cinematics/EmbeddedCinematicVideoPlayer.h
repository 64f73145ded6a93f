#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "presentation/Cinematics/CinematicVideoPlayer.h"

namespace engine {
class MoviePlayer;
class Texture;
}  // namespace engine

namespace Tolvane::Cinematics {

// Plays through an engine video component that it adds to the quad (or to the host object when
// rendering into a texture): the file at GetAbsolutePath when it exists, else the reference's
// embedded clip. A play asked for before preparation is carried out once the video is prepared
// and any seek has completed. A video whose picture stalls near its end is stopped.
//
// A player that could not be built, has nothing to play or whose video failed to prepare logs
// the failure once and then reports neither loading nor playing, so that owners stop waiting.
class EmbeddedCinematicVideoPlayer : public CinematicVideoPlayer {
 public:
  static constexpr const char* TEXTURE_PROP_NAME = "_MainTex";
  static int TexturePropId();

  ~EmbeddedCinematicVideoPlayer() override;

  virtual std::string GetAbsolutePath() const = 0;

  void Dispose() override;
  bool IsLoading() const override;
  bool IsPlaying() const override;
  bool IsLooping() const override;
  void SetIsLooping(bool value) override;
  float Volume() const override;
  void SetVolume(float value) override;
  void Play() override;
  void Stop() override;
  float CurrentTime() const override;
  void SetCurrentTime(float value) override;
  bool SkipFrameOnDrop() const override { return skipFrameOnDrop; }
  void SetSkipFrameOnDrop(bool value) override;
  void Tick() override;

  // The engine's component; none before construction added it or after Dispose.
  engine::MoviePlayer* VideoComponent() const;
  bool HasFailed() const { return hasFailed_; }

  bool skipFrameOnDrop = false;
  engine::Ref<engine::MoviePlayer> videoPlayer;
  std::shared_ptr<engine::Texture> originalMainTexture;
  bool isPlayEnqueued = false;
  bool isStopped = false;
  bool isSeeking = false;
  bool isDisposed = false;
  bool isPrepared = false;
  float requestedTime = 0.0f;
  float lastSeekedTime = 0.0f;
  int64_t lastFrame = 0;
  float timeSinceLastFrameChange = 0.0f;
  float frameDuration = 1.0f / 30.0f;

 protected:
  explicit EmbeddedCinematicVideoPlayer(CinematicVideoPlayerConfig config);
  // The embedded construction; the derived kind runs it once its GetAbsolutePath can answer.
  void Construct();

 private:
  bool Build(std::string& error);
  void PlayStep();
  void Seek(float time);
  void OnSeekCompleted(engine::MoviePlayer& source);
  void OnPrepareCompleted(engine::MoviePlayer& source);
  void OnStarted(engine::MoviePlayer& source);
  void OnFailed(engine::MoviePlayer& source);
  void Unsubscribe();

  bool hasFailed_ = false;
  engine::Event<engine::MoviePlayer&>::Token seekToken_ = -1;
  engine::Event<engine::MoviePlayer&>::Token prepareToken_ = -1;
  engine::Event<engine::MoviePlayer&>::Token startToken_ = -1;
  engine::Event<engine::MoviePlayer&, const std::string&>::Token failToken_ = -1;
};

}  // namespace Tolvane::Cinematics
