/*
 * Each enable arms one way of recycling, picked by afterEvent: a timed routine, a subscription to
 * the GameManager's DestroyPersonalPools, or a sound source that OnFrame polls. All three end in
 * RecycleSelf, which passes the object to the pool. The subscription is undone on disable, or on
 * destroy at the latest.
 */
#include "world/props/AutoRecycleSelf.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/ObjectPoolExtensions.h"

REFLECT_TYPE(AutoRecycleSelf, engine::Component) {
  REFLECT_FIELD(afterEvent);
  REFLECT_FIELD(timeToWait);
  REFLECT_FIELD(isRealtime);
  REFLECT_FIELD_NOSAVE(audioSource);
  REFLECT_FIELD_NOSAVE(validAudioSource);
  REFLECT_FIELD_NOSAVE(ApplicationIsQuitting);
  REFLECT_METHOD(RecycleSelf);
}

namespace {

// The sound is polled on every 20th frame only.
constexpr int AudioPollFrames = 20;

}  // namespace

void AutoRecycleSelf::OnEnable() {
  // The pool's start-up copies are enabled once while it fills; they must not arm.
  if (ObjectPool::IsCreatingPool()) return;
  switch (afterEvent) {
    case GlobalEnums::AfterEvent::AUDIO_CLIP_END:
      audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
      validAudioSource = static_cast<bool>(audioSource);
      if (!validAudioSource) {
        engine::Log::Error(Object().name + " needs an audio source to recycle itself at the end of its clip.",
                           &Object());
      }
      break;
    case GlobalEnums::AfterEvent::LEVEL_UNLOAD:
      // The check on subscribedTo_ keeps a single subscription: a second one would overwrite
      // unloadToken_, and the first could then no longer be removed.
      if (GameManager* gm = GameManager::instance(); gm != nullptr && !subscribedTo_) {
        subscribedTo_ = engine::Ref<GameManager>(gm);
        unloadToken_ = gm->DestroyPersonalPools.Add(*this, [this] { RecycleSelf(); });
      }
      break;
    case GlobalEnums::AfterEvent::TIME:
      // A time of zero or less starts no routine, so the object stays out until something else
      // calls RecycleSelf.
      if (timeToWait > 0.0f) StartRoutine(RecycleAfter(timeToWait, isRealtime));
      break;
    case GlobalEnums::AfterEvent::SPRITE_ANIM_END:
      break;
  }
}

engine::Routine AutoRecycleSelf::RecycleAfter(float seconds, bool realtime) {
  if (realtime) {
    co_await engine::WaitRealSeconds(seconds);
  } else {
    co_await engine::WaitSeconds(seconds);
  }
  RecycleSelf();
}

void AutoRecycleSelf::OnFrame() {
  if (engine::Time::FrameCount() % AudioPollFrames != 0) return;
  const engine::SoundSource* source = audioSource.Get();
  // A source that has not begun to play by a polled frame counts as finished too. A sound that
  // ends on frame 41 is noticed on frame 60.
  if (validAudioSource && source != nullptr && !source->IsPlaying()) RecycleSelf();
}

// Clearing both fields lets this run twice, as it does when OnDestroy follows OnDisable.
void AutoRecycleSelf::Unsubscribe() {
  if (GameManager* gm = subscribedTo_.Get()) gm->DestroyPersonalPools.Remove(unloadToken_);
  subscribedTo_.Reset();
  unloadToken_ = 0;
}

void AutoRecycleSelf::OnDisable() {
  // Once the application is quitting, the subscription is left for OnDestroy to remove.
  if (afterEvent == GlobalEnums::AfterEvent::LEVEL_UNLOAD && !ApplicationIsQuitting) Unsubscribe();
}

void AutoRecycleSelf::OnDestroy() { Unsubscribe(); }

void AutoRecycleSelf::OnAppQuit() { ApplicationIsQuitting = true; }

void AutoRecycleSelf::RecycleSelf() { ObjectPoolExtensions::Recycle(&Object()); }
