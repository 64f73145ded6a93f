/*
 * Plays a movie as a clock and a frame number, without decoding pictures. Prepare checks the
 * source through Describe and sets a due frame; OnFrame later completes the preparation, applies a
 * due seek and advances the time. Play, Pause and SetTime mostly record what is wanted, and
 * OnFrame carries it out. Stop drops the preparation, so the next Play describes the source again.
 */
#include "engine/video/MoviePlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/reflect/JsonText.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/video/MovieClip.h"

namespace engine {

namespace {

// `out` may already hold the rejected number when this returns false.
bool PositiveFinite(const nlohmann::json& doc, const char* key, double& out) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_number()) return false;
  out = it->get<double>();
  return std::isfinite(out) && out > 0.0;
}

// The file a decoded URL path names when it lies inside the data folder or the streaming-assets
// folder, joined there as the asset store joins names: no ".." step and no link that leads out.
std::optional<std::string> InsideVideoFolders(const std::string& path) {
  for (const std::string& folder : {App::DataFolder(), App::StreamingFolder()}) {
    if (folder.empty()) continue;
    std::error_code ec;
    // Made absolute and normalised, because the test below compares it with the URL's path as
    // plain text.
    std::string root = std::filesystem::absolute(folder, ec).lexically_normal().string();
    if (ec) continue;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // The '/' required after the root keeps out sibling folders: with root /game/data,
    // /game/database/a.mp4 has a 'b' there and is refused. The size test refuses the root itself.
    if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 || path[root.size()] != '/') continue;
    if (auto joined = Files::SafeJoin(root, std::string_view(path).substr(root.size() + 1))) return joined;
  }
  return std::nullopt;
}

}  // namespace

MoviePlayer::MoviePlayer() = default;
MoviePlayer::~MoviePlayer() = default;

std::optional<std::string> MoviePlayer::FilePathOfUrl(const std::string& text) {
  constexpr std::string_view scheme = "file://";
  if (text.size() <= scheme.size() || text.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
  std::string path;
  for (size_t i = scheme.size(); i < text.size(); ++i) {
    if (text[i] == '%') {
      // An escape cut off by the end of the text gives -1 and rejects the URL. A whole one such as
      // %20 gives 2 * 16 + 0 = 32, a space.
      const int hi = i + 2 < text.size() ? HexDigitValue(text[i + 1]) : -1;
      const int lo = i + 2 < text.size() ? HexDigitValue(text[i + 2]) : -1;
      if (hi < 0 || lo < 0) return std::nullopt;
      const char c = char(hi * 16 + lo);
      // A zero byte would end the path early wherever it is used as a C string.
      if (c == '\0') return std::nullopt;
      path.push_back(c);
      // Skips the two digits; the loop's own increment passes the '%'.
      i += 2;
    } else {
      path.push_back(text[i]);
    }
  }
  // Only a local absolute path: "file:///a/b" (an empty host).
  if (path.empty() || path[0] != '/') return std::nullopt;
  return path;
}

// The inverse of FilePathOfUrl: a '%' in the path is itself escaped, so decoding gives back the
// same bytes. A relative path or one with a zero byte gives an empty string.
std::string MoviePlayer::UrlOfFilePath(std::string_view path) {
  if (path.empty() || path[0] != '/') return {};
  constexpr char hex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path) {
    // Unsigned, since a byte above 127 could be a negative char, and shifting that would index
    // outside `hex`. 0xE9 picks 'E' and '9'.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) return {};
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
    if (plain) {
      url.push_back(c);
    } else {
      url.push_back('%');
      url.push_back(hex[byte >> 4]);
      url.push_back(hex[byte & 0xF]);
    }
  }
  return url;
}

int64_t MoviePlayer::FrameCount() const noexcept {
  if (!(length_ > 0.0) || !(fps_ > 0.0)) return 0;
  return std::max<int64_t>(1, int64_t(std::llround(length_ * fps_)));
}

// Outside RenderTarget mode this is null until ApplyOutput has made the player's own texture.
RenderTarget* MoviePlayer::OutputTexture() const {
  if (renderMode == MovieRenderMode::RenderTarget) return targetTexture.Get();
  return ownTexture_.get();
}

// Writes length, rate and size only on success, so a failure leaves the earlier values in place.
// Clips and files are held to the same upper limits.
bool MoviePlayer::Describe(std::string& error) {
  if (source == MovieSource::Clip) {
    MovieClip* c = clip.Get();
    if (c == nullptr) {
      error = "no clip to play";
      return false;
    }
    // Written as negated tests so that a NaN length or frame rate is refused as well.
    if (!(c->Length() > 0.0) || !(c->FrameRate() > 0.0) || c->Width() <= 0 || c->Height() <= 0 ||
        c->Length() > MaxLength || c->FrameRate() > MaxFrameRate || c->Width() > MaxSize || c->Height() > MaxSize) {
      error = engine::Format("clip '{0}' has no valid length, frame rate and size", c->name);
      return false;
    }
    length_ = c->Length();
    fps_ = c->FrameRate();
    width_ = c->Width();
    height_ = c->Height();
    return true;
  }
  const std::optional<std::string> decoded = FilePathOfUrl(url);
  if (!decoded) {
    error = engine::Format("'{0}' is not an absolute file URL", url);
    return false;
  }
  // The URL comes from scene data: it may name only the game's own video files.
  const std::optional<std::string> path = InsideVideoFolders(*decoded);
  if (!path) {
    error = engine::Format("'{0}' is not a file inside the data or streaming-assets folder", url);
    return false;
  }
  if (!Files::FileExists(*path)) {
    error = engine::Format("no video file at '{0}'", *path);
    return false;
  }
  // The extension is appended, not replaced: intro.mp4 is described by intro.mp4.json.
  const std::string sidecar = *path + ".json";
  // The description beside it is held to the same folders: a link of that name that leads out
  // is not read.
  if (!InsideVideoFolders(sidecar)) {
    error = engine::Format("video description '{0}' is not a file inside the data or streaming-assets folder", sidecar);
    return false;
  }
  const auto text = Files::ReadAllText(sidecar);
  if (!text) {
    error = engine::Format("no video description at '{0}'", sidecar);
    return false;
  }
  nlohmann::json doc;
  if (std::string why; ParseJson(*text, doc, why) != JsonTextError::None) {
    error = engine::Format("video description '{0}' is not JSON: {1}", sidecar, why);
    return false;
  }
  double length = 0, fps = 0, width = 0, height = 0;
  if (!doc.is_object() || !PositiveFinite(doc, "length", length) || !PositiveFinite(doc, "fps", fps) ||
      !PositiveFinite(doc, "width", width) || !PositiveFinite(doc, "height", height) || width > MaxSize ||
      height > MaxSize || fps > MaxFrameRate || length > MaxLength) {
    error = engine::Format("video description '{0}' needs a positive length, fps, width and height", sidecar);
    return false;
  }
  length_ = length;
  fps_ = fps;
  width_ = int(width);
  height_ = int(height);
  return true;
}

void MoviePlayer::Fail(const std::string& text) {
  // Cleared before the event, so a listener finds the player stopped and can call Prepare or Play
  // again.
  preparing_ = prepared_ = playing_ = paused_ = started_ = false;
  seekTo_.reset();
  failed_ = true;
  Log::Error(engine::Format("MoviePlayer '{0}': {1}", Object().name, text), this);
  failed.Raise(*this, text);
}

void MoviePlayer::Prepare() {
  // A source changed while preparing or prepared is not picked up until Stop or a failure clears
  // these flags.
  if (prepared_ || preparing_) return;
  failed_ = false;
  std::string error;
  if (!Describe(error)) {
    Fail(error);
    return;
  }
  preparing_ = true;
  // At least one frame of delay, even with prepareFrames at 0: a call on frame 100 is due on 101,
  // so the prepared event does not fire inside the call.
  prepareDueFrame_ = engine::Time::FrameCount() + std::max(1, prepareFrames);
}

void MoviePlayer::Play() {
  paused_ = false;
  // Must come before Prepare: set afterwards, it would mark a failed player as playing.
  playing_ = true;
  if (!prepared_) Prepare();  // a failure clears playing_
}

void MoviePlayer::Pause() {
  // During preparation playing_ may already be set; pausing then cancels the start but lets the
  // preparation finish.
  if (!playing_ && !prepared_) return;
  playing_ = false;
  paused_ = true;
}

void MoviePlayer::Stop() {
  playing_ = paused_ = preparing_ = prepared_ = started_ = false;
  seekTo_.reset();
  time_ = 0.0;
  // -1 means no frame has been shown, so frame 0 counts as new.
  frame_ = -1;
}

void MoviePlayer::SetTime(double seconds) {
  // Before preparation length_ is not settled, so the request is dropped. A later call replaces a
  // pending target and restarts its wait.
  if (!prepared_ || !std::isfinite(seconds)) return;
  seekTo_ = std::clamp(seconds, 0.0, length_);
  seekDueFrame_ = engine::Time::FrameCount() + std::max(1, seekFrames);
}

void MoviePlayer::ApplyOutput() {
  if (renderMode == MovieRenderMode::RenderTarget) {
    if (RenderTarget* t = targetTexture.Get(); t != nullptr && !t->IsCreated()) t->Create();
    return;
  }
  Renderer* renderer = targetRenderer.Get();
  if (renderer == nullptr) return;
  // The texture is kept across preparations and made anew only when the movie's size differs.
  if (!ownTexture_ || ownTexture_->Width() != width_ || ownTexture_->Height() != height_) {
    ownTexture_ = RenderTarget::Make(width_, height_, 0, TextureFormat::ARGB32, "MoviePlayer");
    ownTexture_->Create();
  }
  if (Material* material = renderer->SharedMaterial().Get()) material->SetTexture(targetMaterialProperty, ownTexture_);
}

void MoviePlayer::ShowFrame(int64_t frame) {
  // Kept up to date even with notifyFrames off, and set before the event so that a listener reads
  // the new frame.
  frame_ = frame;
  if (notifyFrames) frameShown.Raise(*this, frame);
}

void MoviePlayer::Advance(double delta) {
  const int64_t last = FrameCount() - 1;
  auto frameAt = [&](double t) { return std::clamp<int64_t>(int64_t(std::floor(t * fps_)), 0, last); };
  double t = time_ + delta;
  if (t >= length_) {
    if (looping) {
      // A length of 10 and t of 10.3 continue at 0.3. A delta spanning several loops also lands
      // inside the movie but raises reachedEnd once.
      time_ = std::fmod(t, length_);
      Ref<MoviePlayer> self(this);
      reachedEnd.Raise(*this);
      // The listener may have destroyed, stopped or paused the player.
      if (!self || !playing_) return;
      ShowFrame(frameAt(time_));
    } else {
      time_ = length_;
      playing_ = false;
      // Makes a later Play show a frame and raise begun again. time_ stays at the end, so
      // replaying from the start needs Stop or SetTime(0) first.
      started_ = false;
      if (frame_ != last) ShowFrame(last);
      reachedEnd.Raise(*this);
    }
    return;
  }
  int64_t next = frameAt(t);
  if (!dropLateFrames && next > frame_ + 1) {
    next = frame_ + 1;
    // Pulls the clock back to the frame shown: at 30 fps, going from frame 10 to a t of 0.5 would
    // give frame 15, but this shows 11 and sets t to 11 / 30. Playback slows instead of skipping.
    t = double(next) / fps_;
  }
  time_ = t;
  if (next != frame_) ShowFrame(next);
}

void MoviePlayer::OnEnable() {
  // A player added in code gets its source after the add: one without a source yet waits for
  // an explicit call instead of failing.
  const bool hasSource = source == MovieSource::Clip ? static_cast<bool>(clip) : !url.empty();
  if (playOnEnable && hasSource) Play();
}

void MoviePlayer::OnFrame() {
  // Turns null when a listener destroys the player; tested after events before members are touched
  // again.
  Ref<MoviePlayer> self(this);
  const int now = engine::Time::FrameCount();
  if (preparing_ && now >= prepareDueFrame_) {
    preparing_ = false;
    prepared_ = true;
    // Done before the event, so a listener already finds the output set up.
    ApplyOutput();
    prepared.Raise(*this);
    if (!self) return;
  }
  if (seekTo_ && now >= seekDueFrame_) {
    time_ = *seekTo_;
    // Reset before the event so that a listener can request another seek. Seeks land while paused
    // too, and set frame_ without raising frameShown.
    seekTo_.reset();
    const int64_t last = FrameCount() - 1;
    frame_ = std::clamp<int64_t>(int64_t(std::floor(time_ * fps_)), 0, last);
    seeked.Raise(*this);
    if (!self) return;
  }
  // A pending seek holds the clock until it lands.
  if (!playing_ || !prepared_ || seekTo_ || held_) return;
  if (!started_) {
    // The first frame shows on the frame playback begins; time runs from the next one.
    started_ = true;
    ShowFrame(std::clamp<int64_t>(int64_t(std::floor(time_ * fps_)), 0, FrameCount() - 1));
    if (!self) return;
    begun.Raise(*this);
    return;
  }
  // AudioClock uses the unscaled delta, so the game's time scale does not slow or speed up the
  // movie.
  const float delta =
      timeReference == MovieTimeReference::AudioClock ? engine::Time::UnscaledDelta() : engine::Time::Delta();
  Advance(double(delta));
}

}  // namespace engine
