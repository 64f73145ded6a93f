/*
 * Maps each hero sound to its own source, starts or stops that source and passes matching requests
 * to the vibration controller. PlaySound is the central entry; PlaySoundByName checks loosely
 * typed arguments and then forwards to it. StopSound ends single sounds, while the group calls go
 * through one shared list of sources. The falling sound also runs a volume fade, whose handle is
 * kept in fallingCo so that it can be cancelled.
 */
#include "hero/HeroAudioController.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Variant.h"
#include "hero/HeroController.h"
#include "input/Vibration/HeroVibrationController.h"

REFLECT_TYPE(HeroAudioController, engine::Component) {
  REFLECT_FIELD(heroCtrl);
  REFLECT_FIELD(softLanding);
  REFLECT_FIELD(hardLanding);
  REFLECT_FIELD(jump);
  REFLECT_FIELD(takeHit);
  REFLECT_FIELD(backDash);
  REFLECT_FIELD(dash);
  REFLECT_FIELD(footStepsRun);
  REFLECT_FIELD(footStepsWalk);
  REFLECT_FIELD(wallslide);
  REFLECT_FIELD(nailArtCharge);
  REFLECT_FIELD(nailArtReady);
  REFLECT_FIELD(falling);
  REFLECT_FIELD(walljump);
  REFLECT_METHOD_AS("PlaySound", &Self::PlaySoundByName);
  REFLECT_METHOD(StopSound);
  REFLECT_METHOD(StopAllSounds);
  REFLECT_METHOD(PauseAllSounds);
  REFLECT_METHOD(UnPauseAllSounds);
}

using GlobalEnums::HeroSounds;

namespace {

void PlayIfSet(const engine::Ref<engine::SoundSource>& source) {
  if (source) source->Play();
}

void StopIfSet(const engine::Ref<engine::SoundSource>& source) {
  if (source) source->Stop();
}

// An unset source counts as silent, so a missing softLanding never holds back the footsteps.
bool IsPlaying(const engine::Ref<engine::SoundSource>& source) { return source && source->IsPlaying(); }

}  // namespace

void HeroAudioController::OnCreate() {
  // An assigned controller is kept and only an empty reference is looked up; the vibration
  // controller is looked up each time.
  if (!heroCtrl) heroCtrl = engine::Ref<HeroController>(Object().Get<HeroController>());
  heroVibrationCtrl = engine::Ref<HeroVibrationController>(Object().GetInChildren<HeroVibrationController>(true));
}

template <class F>
void HeroAudioController::ForEachGroupSource(F&& apply) {
  // The wall-jump source plays out on its own.
  for (engine::Ref<engine::SoundSource>* source : {&softLanding, &hardLanding, &jump, &takeHit, &backDash, &dash,
                                                   &footStepsRun, &footStepsWalk, &wallslide, &nailArtCharge,
                                                   &nailArtReady, &falling}) {
    if (*source) apply(**source);
  }
}

void HeroAudioController::Vibrate(engine::SoundSource* source, HeroSounds sound, bool loop) {
  // Without a vibration controller the sound still plays; the pairing is reported once per call.
  if (!heroVibrationCtrl) {
    engine::Log::Error("HeroAudioController: no vibration controller for a vibrating sound", this);
    return;
  }
  heroVibrationCtrl->PlayVibration(source, sound, loop, 1.0f);
}

void HeroAudioController::PlaySound(HeroSounds soundEffect, bool playVibration) {
  // A request made during a pause is dropped, not kept for later. Without a hero controller or its
  // state the hero counts as not paused.
  if (heroCtrl && heroCtrl->cState && heroCtrl->cState->isPaused) return;
  switch (soundEffect) {
    case HeroSounds::FOOTSTEPS_RUN:
      // Can be requested again and again: a run already sounding is not restarted, and a soft
      // landing still sounding suppresses the step.
      if (!IsPlaying(footStepsRun) && !IsPlaying(softLanding)) PlayIfSet(footStepsRun);
      break;
    case HeroSounds::FOOTSTEPS_WALK:
      if (!IsPlaying(footStepsWalk) && !IsPlaying(softLanding)) PlayIfSet(footStepsWalk);
      break;
    case HeroSounds::JUMP:
      // The pitch is drawn before Play, so each jump starts with its own value between 0.9 and
      // 1.1.
      RandomizePitch(jump.Get(), 0.9f, 1.1f);
      PlayIfSet(jump);
      break;
    case HeroSounds::WALLJUMP:
      RandomizePitch(walljump.Get(), 0.9f, 1.1f);
      PlayIfSet(walljump);
      if (playVibration) Vibrate(walljump.Get(), soundEffect, false);
      break;
    case HeroSounds::SOFT_LANDING:
      // The landing shares the jump's pitch variation.
      RandomizePitch(jump.Get(), 0.9f, 1.1f);
      PlayIfSet(softLanding);
      if (playVibration) Vibrate(softLanding.Get(), soundEffect, false);
      break;
    case HeroSounds::HARD_LANDING:
      PlayIfSet(hardLanding);
      if (playVibration) Vibrate(hardLanding.Get(), soundEffect, false);
      break;
    case HeroSounds::BACKDASH:
      PlayIfSet(backDash);
      if (playVibration) Vibrate(backDash.Get(), soundEffect, false);
      break;
    case HeroSounds::DASH:
      PlayIfSet(dash);
      if (playVibration) Vibrate(dash.Get(), soundEffect, false);
      break;
    case HeroSounds::TAKE_HIT:
      PlayIfSet(takeHit);
      break;
    case HeroSounds::WALLSLIDE:
      PlayIfSet(wallslide);
      if (playVibration) {
        // The wall slide has its own start call in place of PlayVibration; StopSound makes the
        // matching StopWallSlide call.
        if (heroVibrationCtrl) {
          heroVibrationCtrl->StartWallSlide();
        } else {
          engine::Log::Error("HeroAudioController: no vibration controller for a vibrating sound", this);
        }
      }
      break;
    case HeroSounds::NAIL_ART_CHARGE:
      PlayIfSet(nailArtCharge);
      // Requested as looping, like the falling vibration, so it needs StopSound or StopAllSounds
      // to end it.
      if (playVibration) Vibrate(nailArtCharge.Get(), soundEffect, true);
      break;
    case HeroSounds::NAIL_ART_READY:
      PlayIfSet(nailArtReady);
      if (playVibration) Vibrate(nailArtReady.Get(), soundEffect, false);
      break;
    case HeroSounds::FALLING:
      if (falling) {
        // The earlier fade is stopped first, since two running at once would both write the volume
        // of the same source.
        if (fallingCo) StopRoutine(fallingCo);
        fallingCo = StartRoutine(FadeInVolume(falling, 0.7f));
        falling->Play();
      }
      if (playVibration) Vibrate(falling.Get(), soundEffect, true);
      break;
  }
}

// A missing list, a length other than 2, a value that does not convert and a number out of range
// all end in the same error, and nothing is played.
void HeroAudioController::PlaySoundByName(const engine::Variant& args) {
  const std::vector<engine::Variant>* list = args.ListPtr();
  std::optional<int> sound;
  std::optional<bool> vibrate;
  if (list != nullptr && list->size() == 2) {
    sound = (*list)[0].As<int>();
    vibrate = (*list)[1].As<bool>();
  }
  // The range is checked before the cast because PlaySound's switch has no default: a number
  // outside the enum would pass through it without a sound or a message.
  if (!sound || !vibrate || *sound < 0 || *sound >= GlobalEnums::HeroSoundsCount) {
    engine::Log::Error("HeroAudioController: PlaySound by name needs a list of a sound number and a flag", this);
    return;
  }
  PlaySound(static_cast<HeroSounds>(*sound), *vibrate);
}

void HeroAudioController::StopSound(HeroSounds soundEffect) {
  // Done for every sound before the switch, so one-shot sounds lose their vibration too.
  if (heroVibrationCtrl) heroVibrationCtrl->StopVibration(soundEffect);
  switch (soundEffect) {
    case HeroSounds::FOOTSTEPS_RUN:
      StopIfSet(footStepsRun);
      break;
    case HeroSounds::FOOTSTEPS_WALK:
      StopIfSet(footStepsWalk);
      break;
    case HeroSounds::WALLSLIDE:
      StopIfSet(wallslide);
      if (heroVibrationCtrl) heroVibrationCtrl->StopWallSlide();
      break;
    case HeroSounds::NAIL_ART_CHARGE:
      StopIfSet(nailArtCharge);
      break;
    case HeroSounds::NAIL_ART_READY:
      StopIfSet(nailArtReady);
      break;
    case HeroSounds::FALLING:
      StopIfSet(falling);
      // Without this the fade would go on raising the volume of a stopped source. Clearing the
      // handle tells the next PlaySound that there is no fade to cancel.
      if (fallingCo) {
        StopRoutine(fallingCo);
        fallingCo = {};
      }
      break;
    default:
      // One-shot sounds play out; only their vibration ends.
      break;
  }
}

void HeroAudioController::StopAllSounds() {
  if (heroVibrationCtrl) heroVibrationCtrl->StopAllVibrations();
  ForEachGroupSource([](engine::SoundSource& source) { source.Stop(); });
}

// Touches the sources only; vibrations are not paused with them.
void HeroAudioController::PauseAllSounds() {
  ForEachGroupSource([](engine::SoundSource& source) { source.Pause(); });
}

void HeroAudioController::UnPauseAllSounds() {
  ForEachGroupSource([](engine::SoundSource& source) { source.UnPause(); });
}

void HeroAudioController::RandomizePitch(engine::SoundSource* source, float min, float max) {
  if (source != nullptr) source->pitch = engine::Random::Float(min, max);
}

// A random pitch stays on its source until it is set again; this puts it back to 1.
void HeroAudioController::ResetPitch(engine::SoundSource* source) {
  if (source != nullptr) source->pitch = 1.0f;
}

// Each frame adds its delta: with a duration of 0.7 and steps of 0.07 the volume goes 0.1, 0.2 and
// so on. The clamp makes the last step land on 1 even when it overshoots. With a duration of 0 the
// loop never runs and the volume stays at 0.
engine::Routine HeroAudioController::FadeInVolume(engine::Ref<engine::SoundSource> source, float duration) {
  if (source) source->volume = 0.0f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += engine::Time::Delta();
    // Tested again in each pass, because the source may go away while the routine is suspended.
    if (source) source->volume = engine::Math::Clamp01(elapsed / duration);
    co_await engine::NextFrame{};
  }
}
