#include "presentation/Cinematics/EmbeddedCinematicVideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/video/MovieClip.h"
#include "engine/video/MoviePlayer.h"
#include "presentation/Cinematics/CinematicVideoReference.h"

namespace Tolvane::Cinematics {

namespace {

// The tolerance of the pitch ranges: relative to the larger magnitude, with a floor near zero.
bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(0.000001f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

int EmbeddedCinematicVideoPlayer::TexturePropId() {
  static const int id = engine::Shader::PropertyId(TEXTURE_PROP_NAME);
  return id;
}

EmbeddedCinematicVideoPlayer::EmbeddedCinematicVideoPlayer(CinematicVideoPlayerConfig config)
    : CinematicVideoPlayer(std::move(config)) {}

EmbeddedCinematicVideoPlayer::~EmbeddedCinematicVideoPlayer() { EmbeddedCinematicVideoPlayer::Dispose(); }

engine::MoviePlayer* EmbeddedCinematicVideoPlayer::VideoComponent() const { return videoPlayer.Get(); }

void EmbeddedCinematicVideoPlayer::Construct() {
  std::string error;
  if (Build(error)) return;
  hasFailed_ = true;
  const CinematicVideoReference* reference = Config().VideoReference();
  engine::Log::Error(engine::Format("CinematicVideoPlayer for '{0}' could not be set up: {1}",
                                    reference != nullptr ? reference->VideoFileName() : std::string("(none)"), error));
}

bool EmbeddedCinematicVideoPlayer::Build(std::string& error) {
  const CinematicVideoPlayerConfig& config = Config();
  const CinematicVideoReference* reference = config.VideoReference();
  if (reference == nullptr) {
    error = "no video reference";
    return false;
  }
  engine::MoviePlayer* component = nullptr;
  if (config.TargetRenderTexture()) {
    engine::SceneObject* host = config.VideoPlayerHost();
    if (host == nullptr) {
      error = "no host object for the video";
      return false;
    }
    component = &host->AddComponent<engine::MoviePlayer>();
    component->renderMode = engine::MovieRenderMode::RenderTarget;
    component->targetTexture = config.TargetRenderTexture();
  } else {
    engine::MeshDraw* quad = config.QuadRenderer();
    if (quad == nullptr) {
      error = "no quad renderer for the video";
      return false;
    }
    if (const engine::Material* material = quad->SharedMaterial().Get()) {
      originalMainTexture = material->GetTexture(TexturePropId());
    }
    component = &quad->Object().AddComponent<engine::MoviePlayer>();
    component->renderMode = engine::MovieRenderMode::MaterialOverride;
    component->targetRenderer = engine::Ref<engine::Renderer>(quad);
    component->targetMaterialProperty = TEXTURE_PROP_NAME;
  }
  videoPlayer = engine::Ref<engine::MoviePlayer>(component);
  component->playOnEnable = false;
  skipFrameOnDrop = component->dropLateFrames;
  component->timeReference = engine::MovieTimeReference::AudioClock;
  if (reference->AudioClip() != nullptr) {
    component->audioOutput = engine::MovieAudioOutput::None;
  } else {
    component->audioOutput = engine::MovieAudioOutput::Source;
    component->audioTarget = engine::Ref<engine::SoundSource>(config.AudioOutput());
  }
  component->holdFirstFrame = true;
  const std::string path = GetAbsolutePath();
  if (!path.empty() && engine::Files::FileExists(path)) {
    component->source = engine::MovieSource::Url;
    component->url = engine::MoviePlayer::UrlOfFilePath(path);
  } else {
    component->source = engine::MovieSource::Clip;
    component->clip = engine::Ref<engine::MovieClip>(reference->EmbeddedVideoClip());
  }
  seekToken_ = component->seeked.Add([this](engine::MoviePlayer& source) { OnSeekCompleted(source); });
  prepareToken_ = component->prepared.Add([this](engine::MoviePlayer& source) { OnPrepareCompleted(source); });
  startToken_ = component->begun.Add([this](engine::MoviePlayer& source) { OnStarted(source); });
  // The engine logs the reason itself: one line per failure.
  failToken_ = component->failed.Add([this](engine::MoviePlayer& source, const std::string&) { OnFailed(source); });
  component->Prepare();
  return true;
}

void EmbeddedCinematicVideoPlayer::Unsubscribe() {
  engine::MoviePlayer* component = videoPlayer.Get();
  if (component == nullptr) return;
  component->seeked.Remove(seekToken_);
  component->prepared.Remove(prepareToken_);
  component->begun.Remove(startToken_);
  component->failed.Remove(failToken_);
}

void EmbeddedCinematicVideoPlayer::Dispose() {
  if (isDisposed) return;
  isDisposed = true;
  if (engine::MoviePlayer* component = videoPlayer.Get()) {
    Unsubscribe();
    component->Stop();
    engine::Destroy(*component);
  }
  videoPlayer = {};
  if (engine::MeshDraw* quad = Config().QuadRenderer()) {
    if (engine::Material* material = quad->SharedMaterial().Get()) {
      material->SetTexture(TexturePropId(), originalMainTexture);
    }
  }
}

void EmbeddedCinematicVideoPlayer::Play() {
  isStopped = false;
  if (const engine::MoviePlayer* component = videoPlayer.Get(); component != nullptr && component->Ready()) PlayStep();
  isPlayEnqueued = true;
}

void EmbeddedCinematicVideoPlayer::PlayStep() {
  Seek(requestedTime);
  if (!isSeeking) {
    isPrepared = true;
    if (engine::MoviePlayer* component = videoPlayer.Get()) component->Play();
    PlayAudio(requestedTime);
  } else {
    isPlayEnqueued = true;
  }
}

void EmbeddedCinematicVideoPlayer::Seek(float time) {
  if (Approximately(time, lastSeekedTime)) return;
  engine::MoviePlayer* component = videoPlayer.Get();
  if (component == nullptr || !component->CanSeek()) return;
  lastSeekedTime = time;
  isSeeking = true;
  component->SetTime(double(time));
}

void EmbeddedCinematicVideoPlayer::OnSeekCompleted(engine::MoviePlayer& source) {
  (void)source;
  isSeeking = false;
  const engine::MoviePlayer* component = videoPlayer.Get();
  if (isPlayEnqueued && component != nullptr && component->Ready()) PlayStep();
}

void EmbeddedCinematicVideoPlayer::OnPrepareCompleted(engine::MoviePlayer& source) {
  if (&source != videoPlayer.Get()) return;
  source.dropLateFrames = skipFrameOnDrop;
  isPrepared = true;
  const double fps = source.FrameRate();
  if (fps > 30.0) frameDuration = float(1.0 / fps);
  if (isPlayEnqueued) PlayStep();
}

void EmbeddedCinematicVideoPlayer::OnStarted(engine::MoviePlayer& source) {
  (void)source;
  isPlayEnqueued = false;
}

void EmbeddedCinematicVideoPlayer::OnFailed(engine::MoviePlayer& source) {
  if (&source != videoPlayer.Get()) return;
  hasFailed_ = true;
  isPlayEnqueued = false;
  isSeeking = false;
}

bool EmbeddedCinematicVideoPlayer::IsPlaying() const {
  if (isDisposed || hasFailed_) return false;
  const engine::MoviePlayer* component = videoPlayer.Get();
  if (component != nullptr && component->Ready()) return component->IsPlaying();
  return isPlayEnqueued;
}

bool EmbeddedCinematicVideoPlayer::IsLoading() const {
  if (hasFailed_) return false;
  const engine::MoviePlayer* component = videoPlayer.Get();
  if (component == nullptr) return false;
  const bool settled = component->Ready() && !isSeeking;
  return !settled && !isStopped && !isPrepared;
}

bool EmbeddedCinematicVideoPlayer::IsLooping() const {
  const engine::MoviePlayer* component = videoPlayer.Get();
  return component != nullptr && component->looping;
}

void EmbeddedCinematicVideoPlayer::SetIsLooping(bool value) {
  if (engine::MoviePlayer* component = videoPlayer.Get()) component->looping = value;
}

float EmbeddedCinematicVideoPlayer::Volume() const {
  const engine::SoundSource* source = Config().AudioOutput();
  return source != nullptr ? source->volume : 1.0f;
}

void EmbeddedCinematicVideoPlayer::SetVolume(float value) {
  if (engine::SoundSource* source = Config().AudioOutput()) source->volume = value;
}

void EmbeddedCinematicVideoPlayer::Stop() {
  isStopped = true;
  if (engine::MoviePlayer* component = videoPlayer.Get()) {
    component->Stop();
    // A separate clip keeps sounding; its owner stops its source.
    const CinematicVideoReference* reference = Config().VideoReference();
    if (reference == nullptr || reference->AudioClip() == nullptr) StopAudio();
  }
  isPlayEnqueued = false;
}

float EmbeddedCinematicVideoPlayer::CurrentTime() const {
  const engine::MoviePlayer* component = videoPlayer.Get();
  return component != nullptr ? float(component->Time()) : 0.0f;
}

void EmbeddedCinematicVideoPlayer::SetCurrentTime(float value) {
  requestedTime = value;
  if (engine::MoviePlayer* component = videoPlayer.Get()) component->SetTime(double(value));
}

void EmbeddedCinematicVideoPlayer::SetSkipFrameOnDrop(bool value) {
  skipFrameOnDrop = value;
  if (engine::MoviePlayer* component = videoPlayer.Get()) component->dropLateFrames = value;
}

void EmbeddedCinematicVideoPlayer::Tick() {
  engine::MoviePlayer* component = videoPlayer.Get();
  if (!isPrepared || isStopped || component == nullptr || component->looping || component->IsPaused()) return;
  if (!component->IsPlaying()) {
    timeSinceLastFrameChange = 0.0f;
    return;
  }
  isPlayEnqueued = false;
  const int64_t frame = component->Frame();
  const double time = component->Time();
  const double length = component->Length();
  if (frame == lastFrame) {
    timeSinceLastFrameChange += engine::Time::Delta();
    const bool nearEnd = (length > 0.0 && time / length >= 0.99) || length - time <= 0.25;
    if (nearEnd && timeSinceLastFrameChange >= 4.0f * frameDuration) {
      // Straight to the component: the player itself is not stopped and its audio is untouched.
      component->Stop();
    }
  } else {
    timeSinceLastFrameChange = 0.0f;
  }
  lastFrame = frame;
}

}  // namespace Tolvane::Cinematics
