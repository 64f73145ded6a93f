#include "foundation/SpriteAnimation/SpriteAnimator.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "foundation/SpriteAnimation/SpriteAnimatorCallbackHooks.h"

namespace {

using WrapMode = SpriteAnimationClip::WrapMode;

// A clip time truncated toward zero, when it names a whole frame count an int can hold
// (negative, non-finite and huge times do not).
std::optional<int> WholeFrames(float time) {
  if (!(time > -1.0f) || !(time < 2147483520.0f)) return std::nullopt;
  return int(time);
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------------------

void SpriteAnimator::OnStart() {
  started = true;
  Subscribe();
  if (!hasStarted) {
    if (playAutomatically) Play(GetClipById(defaultClipId));
    hasStarted = true;
  }
}

void SpriteAnimator::OnEnable() {
  // The first enable comes before the start, which makes the first subscription.
  if (started) Subscribe();
  if (Sprite() == nullptr) {
    SetEnabled(false);
    return;
  }
  if (hasStarted && playAutomatically && playAutomaticallyOnEnable) {
    Play(DefaultClip());
    PlayFromFrame(0);
  }
}

void SpriteAnimator::OnDisable() { Unsubscribe(); }

void SpriteAnimator::Subscribe() {
  SpriteAnimatorCallbackHooks::Instance()->OnLateUpdate.Subscribe({this, &SpriteAnimator::OnLateUpdate});
}

void SpriteAnimator::Unsubscribe() {
  // During teardown the hub may already be gone; there is nothing left to leave then.
  if (!SpriteAnimatorCallbackHooks::Exists()) return;
  SpriteAnimatorCallbackHooks::Instance()->OnLateUpdate.Unsubscribe({this, &SpriteAnimator::OnLateUpdate});
}

void SpriteAnimator::OnLateUpdate() {
  UpdateAnimation(isRealtime ? engine::Time::UnscaledDelta() : engine::Time::Delta());
}

// ---- sprite -----------------------------------------------------------------------------------

engine::ToolkitSprite* SpriteAnimator::Sprite() {
  if (engine::ToolkitSprite* over = spriteOverride.Get()) return over;
  if (engine::ToolkitSprite* cached = _sprite.Get()) return cached;
  _sprite = Object().Get<engine::ToolkitSprite>();
  if (!_sprite) {
    engine::Log::Error("SpriteAnimator: no toolkit sprite to animate on this object", this);
    return nullptr;
  }
  return _sprite.Get();
}

void SpriteAnimator::SetSprite(engine::SpriteCollectionData* spriteCollection, int spriteId) {
  if (engine::ToolkitSprite* sprite = Sprite()) sprite->SetSprite(spriteCollection, spriteId);
}

// ---- lookups ----------------------------------------------------------------------------------

SpriteAnimationClip* SpriteAnimator::GetClipByName(std::string_view name) const {
  SpriteAnimation* lib = library.Get();
  return lib != nullptr ? lib->GetClipByName(name) : nullptr;
}

int SpriteAnimator::GetClipIdByName(std::string_view name) const {
  SpriteAnimation* lib = library.Get();
  return lib != nullptr ? lib->GetClipIdByName(name) : -1;
}

SpriteAnimationClip* SpriteAnimator::GetClipById(int id) const {
  SpriteAnimation* lib = library.Get();
  return lib != nullptr ? lib->GetClipById(id) : nullptr;
}

SpriteAnimationClip* SpriteAnimator::ClipWithLogging(std::string_view name) {
  SpriteAnimation* lib = library.Get();
  if (lib == nullptr) {
    engine::Log::Error("Library not set", this);
    return nullptr;
  }
  SpriteAnimationClip* clip = lib->GetClipByName(name);
  if (clip == nullptr) engine::Log::Error("Unable to find clip '" + std::string(name) + "' in library", this);
  return clip;
}

// ---- playing ----------------------------------------------------------------------------------

void SpriteAnimator::Play() {
  if (currentClip == nullptr) currentClip = DefaultClip();
  Play(currentClip);
}

void SpriteAnimator::Play(std::string_view name) { Play(ClipWithLogging(name)); }

void SpriteAnimator::Play(SpriteAnimationClip* clip) { Play(clip, 0.0f, 0.0f); }

void SpriteAnimator::PlayFrom(float clipStartTime) {
  PlayFrom(currentClip != nullptr ? currentClip : DefaultClip(), clipStartTime);
}

void SpriteAnimator::PlayFrom(SpriteAnimationClip* clip, float clipStartTime) { Play(clip, clipStartTime, 0.0f); }

void SpriteAnimator::PlayFrom(std::string_view name, float clipStartTime) {
  SpriteAnimationClip* clip = GetClipByName(name);
  if (clip == nullptr) {
    engine::Log::Error("Unable to find clip named '" + std::string(name) + "' in library", this);
    return;
  }
  PlayFrom(clip, clipStartTime);
}

void SpriteAnimator::PlayFromFrame(int frame) {
  PlayFromFrame(currentClip != nullptr ? currentClip : DefaultClip(), frame);
}

void SpriteAnimator::PlayFromFrame(SpriteAnimationClip* clip, int frame) {
  if (clip == nullptr) {
    Play(nullptr, 0.0f, 0.0f);
    return;
  }
  // Never 0, so the clip restarts even when it is already playing; the extra thousandth keeps
  // the truncation of fps * time on the requested frame.
  Play(clip, (float(frame) + 0.001f) / clip->fps, 0.0f);
}

void SpriteAnimator::PlayFromFrame(std::string_view name, int frame) {
  SpriteAnimationClip* clip = ClipWithLogging(name);
  if (clip == nullptr) {
    Play(nullptr, 0.0f, 0.0f);
    return;
  }
  PlayFromFrame(clip, frame);
}

void SpriteAnimator::Play(SpriteAnimationClip* clip, float clipStartTime, float overrideFps) {
  if (clip == nullptr || clip->frames.empty()) {
    // Callers waiting for the end of the previous clip hear it here.
    OnAnimationCompleted();
    SetBits(State::Playing, false);
    return;
  }
  const float fps = overrideFps > 0.0f ? overrideFps : clip->fps;
  if (clipStartTime == 0.0f && Playing() && clip == currentClip) {
    clipFps = fps;
    return;
  }
  SetBits(State::Playing, true);
  AnimationChanged.Raise(this, currentClip, clip);
  currentClip = clip;
  clipFps = fps;
  hasStarted = true;

  const int n = int(clip->frames.size());
  switch (clip->wrapMode) {
    case WrapMode::Single:
      WarpClipToLocalTime(clip, 0.0f);
      SetBits(State::Playing, false);
      break;
    case WrapMode::RandomFrame:
    case WrapMode::RandomLoop:
      WarpClipToLocalTime(clip, float(engine::Random::Int(0, n)));
      if (clip->wrapMode == WrapMode::RandomFrame) {
        previousFrame = -1;
        SetBits(State::Playing, false);
      }
      break;
    default:
      if (clip->wrapMode == WrapMode::Once && fps * clipStartTime >= fps * float(n)) {
        WarpClipToLocalTime(clip, float(n - 1));
        SetBits(State::Playing, false);
      } else {
        WarpClipToLocalTime(clip, fps * clipStartTime);
      }
      break;
  }
}

void SpriteAnimator::Stop() { SetBits(State::Playing, false); }

void SpriteAnimator::StopAndResetFrame() {
  if (currentClip != nullptr && !currentClip->frames.empty()) {
    const SpriteAnimationFrame& first = currentClip->frames.front();
    SetSprite(first.spriteCollection.Get(), first.spriteId);
  }
  SetBits(State::Playing, false);
}

bool SpriteAnimator::IsPlaying(std::string_view name) const {
  return Playing() && currentClip != nullptr && currentClip->name == name;
}

bool SpriteAnimator::IsPlaying(const SpriteAnimationClip* clip) const { return Playing() && currentClip == clip; }

void SpriteAnimator::SetClipFps(float fps) {
  if (currentClip == nullptr) return;
  clipFps = fps > 0.0f ? fps : currentClip->fps;
}

float SpriteAnimator::ClipTimeSeconds() const {
  if (clipFps > 0.0f) return clipTime / clipFps;
  return currentClip != nullptr ? clipTime / currentClip->fps : 0.0f;
}

// ---- frames -----------------------------------------------------------------------------------

int SpriteAnimator::CurrentFrame() const {
  if (currentClip == nullptr) return 0;
  const SpriteAnimationClip& clip = *currentClip;
  const int n = int(clip.frames.size());
  const std::optional<int> whole = WholeFrames(clipTime);
  if (n == 0 || !whole) return 0;
  const int t = *whole;
  switch (clip.wrapMode) {
    case WrapMode::LoopSection: {
      const int s = clip.loopStart;
      if (s < 0 || s >= n) return 0;
      return t < s ? t : (t - s) % (n - s) + s;
    }
    case WrapMode::Once:
      return t < n ? t : n;
    case WrapMode::PingPong: {
      if (n < 2) return 0;
      const int i = t % (2 * n - 2);
      return i < n ? i : 2 * n - 2 - i;
    }
    case WrapMode::Single:
      return 0;
    case WrapMode::RandomFrame:
      engine::Log::Error("Unhandled clip wrap mode", const_cast<SpriteAnimator*>(this));
      return t % n;
    default:
      return t % n;
  }
}

void SpriteAnimator::SetFrame(int currFrame, bool triggerEvent) {
  if (currentClip == nullptr) currentClip = DefaultClip();
  if (currentClip == nullptr) return;
  const int n = int(currentClip->frames.size());
  if (n == 0 || currFrame < 0) {
    ReportBadClip(*currentClip, n == 0 ? "it has no frames" : "the frame asked for is negative", float(currFrame));
    return;
  }
  const int frame = currFrame % n;
  SetFrameInternal(frame);
  if (triggerEvent) ProcessEvents(frame - 1, frame, 1);
}

void SpriteAnimator::WarpClipToLocalTime(SpriteAnimationClip* clip, float time) {
  clipTime = time;
  const int n = int(clip->frames.size());
  const std::optional<int> whole = WholeFrames(time);
  if (n == 0 || !whole) {
    // The sprite still shows the previous clip's frame, which says nothing about this one.
    previousFrame = -1;
    ReportBadClip(*clip, n == 0 ? "it has no frames" : "the start time gives no frame", time);
    return;
  }
  const int index = *whole % n;
  const SpriteAnimationFrame& frame = clip->frames[size_t(index)];
  const bool fires = frame.triggerEvent;
  SetSprite(frame.spriteCollection.Get(), frame.spriteId);
  if (fires) {
    if (AnimationEventTriggered) AnimationEventTriggered(this, clip, index);
    AnimationEventTriggeredEvent.Raise(this, currentClip, index);
  }
  previousFrame = index;
}

void SpriteAnimator::SetFrameInternal(int currFrame) {
  if (previousFrame == currFrame || currentClip == nullptr) return;
  const SpriteAnimationFrame* frame = currentClip->GetFrame(currFrame);
  if (frame == nullptr) return;
  SetSprite(frame->spriteCollection.Get(), frame->spriteId);
  previousFrame = currFrame;
}

void SpriteAnimator::ProcessEvents(int start, int last, int direction) {
  if (!HasEventReceiver() || start == last) return;
  if ((last - start > 0) != (direction > 0)) return;
  for (int i = start; i != last;) {
    i += direction;
    // A callback may have played another clip or changed this one: read it afresh each time.
    SpriteAnimationClip* clip = currentClip;
    const SpriteAnimationFrame* frame = clip != nullptr ? clip->GetFrame(i) : nullptr;
    if (frame == nullptr || !frame->triggerEvent) continue;
    if (AnimationEventTriggered) AnimationEventTriggered(this, clip, i);
    AnimationEventTriggeredEvent.Raise(this, clip, i);
  }
}

void SpriteAnimator::OnAnimationCompleted() {
  previousFrame = -1;
  if (AnimationCompleted) AnimationCompleted(this, currentClip);
  AnimationCompletedEvent.Raise(this, currentClip);
}

void SpriteAnimator::ReportBadClip(SpriteAnimationClip& clip, const char* why, float time) {
  if (clip.badDataLogged_) return;
  clip.badDataLogged_ = true;
  engine::Log::Error(engine::Format("SpriteAnimator: clip '{0}' cannot show a frame ({1}; {2} frames, loop start {3}, "
                                    "clip time {4})",
                                    clip.name, why, clip.frames.size(), clip.loopStart, time),
                     this);
}

// ---- stepping ---------------------------------------------------------------------------------

void SpriteAnimator::UpdateAnimation(float deltaTime) {
  // Playing, not paused, and no global pause.
  if ((int32_t(globalState) | int32_t(state)) != int32_t(State::Playing)) return;
  SpriteAnimationClip* clip = currentClip;
  if (clip == nullptr) return;
  clipTime += clipFps * deltaTime;
  const int p = previousFrame;
  const int n = int(clip->frames.size());
  const std::optional<int> whole = WholeFrames(clipTime);

  // A finished Once clip needs no index of its own: it ends on its last frame.
  const bool onceDone = clip->wrapMode == WrapMode::Once && n > 0 && clipTime >= float(n);
  if (!onceDone && (n == 0 || !whole)) {
    ReportBadClip(*clip, n == 0 ? "it has no frames" : "the clip time gives no frame", clipTime);
    return;
  }
  const int t = whole.value_or(0);

  switch (clip->wrapMode) {
    case WrapMode::Loop:
    case WrapMode::RandomLoop: {
      const int f = t % n;
      SetFrameInternal(f);
      if (f < p) {
        ProcessEvents(p, n - 1, 1);
        ProcessEvents(-1, f, 1);
      } else {
        ProcessEvents(p, f, 1);
      }
      break;
    }
    case WrapMode::LoopSection: {
      const int s = clip->loopStart;
      if (s < 0 || s >= n) {
        ReportBadClip(*clip, "its loop start is outside its frames", clipTime);
        return;
      }
      if (t < s) {
        SetFrameInternal(t);
        ProcessEvents(p, t, 1);
        break;
      }
      const int f = (t - s) % (n - s) + s;
      SetFrameInternal(f);
      if (p >= s) {
        if (f >= p) {
          ProcessEvents(p, f, 1);
        } else {
          ProcessEvents(p, n - 1, 1);
          ProcessEvents(s - 1, f, 1);
        }
      } else {
        ProcessEvents(p, s - 1, 1);
        ProcessEvents(s - 1, f, 1);
      }
      break;
    }
    case WrapMode::Once:
      if (onceDone) {
        SetFrameInternal(n - 1);
        SetBits(State::Playing, false);
        ProcessEvents(p, n - 1, 1);
        OnAnimationCompleted();
      } else {
        SetFrameInternal(t);
        ProcessEvents(p, t, 1);
      }
      break;
    case WrapMode::PingPong: {
      int i = 0;
      const int q = 2 * n - 2;
      if (n >= 2) i = t % q;
      const int f = i < n ? i : q - i;
      const int direction = (i < n && f >= p) ? 1 : -1;
      SetFrameInternal(f);
      ProcessEvents(p, f, direction);
      break;
    }
    case WrapMode::RandomFrame:
    case WrapMode::Single:
      break;
  }

  if (previousFrame != p && FrameChanged) FrameChanged(this, currentClip, p, previousFrame);
}

REFLECT_ENUM(SpriteAnimator::State, "SpriteAnimator.State") {
  REFLECT_ENUM_VALUE(Init);
  REFLECT_ENUM_VALUE(Playing);
  REFLECT_ENUM_VALUE(Paused);
}

REFLECT_TYPE(SpriteAnimator, engine::Component) {
  REFLECT_FIELD(spriteOverride);
  REFLECT_FIELD(library);
  REFLECT_FIELD(defaultClipId);
  REFLECT_FIELD(isRealtime);
  REFLECT_FIELD(playAutomatically);
  REFLECT_FIELD(playAutomaticallyOnEnable);
  REFLECT_FIELD_NOSAVE(hasStarted);
  REFLECT_FIELD_NOSAVE(started);
  REFLECT_STATIC_FIELD(globalState);
  REFLECT_FIELD_NOSAVE(clipTime);
  REFLECT_FIELD_NOSAVE(clipFps);
  REFLECT_FIELD_NOSAVE(previousFrame);
  REFLECT_FIELD_NOSAVE(state);
  REFLECT_OVERLOAD(Play, void (Self::*)());
  REFLECT_OVERLOAD(Play, void (Self::*)(std::string_view));
  REFLECT_METHOD(Stop);
  REFLECT_METHOD(Pause);
  REFLECT_METHOD(Resume);
}
