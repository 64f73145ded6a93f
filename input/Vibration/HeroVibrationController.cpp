/*
 * Maps hero sounds and moves to vibrations played through the vibration manager. Sounds use one
 * slot each in emissions, so a new play of a sound stops its previous one; simple moves are
 * one-shots that are not tracked. Swimming keeps two loops running side by side and switches
 * between them by strength alone. OnCreate must run before PlayVibration, since it creates the
 * slots and the clip lookup. RampingVibration works apart from these, with its own emission and a
 * routine on its owner.
 */
#include "input/Vibration/HeroVibrationController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/reflect/ListCall.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Variant.h"
#include "input/Vibration/VibrationDataAsset.h"
#include "input/Vibration/VibrationEmission.h"
#include "input/Vibration/VibrationManager.h"
#include "input/Vibration/VibrationPlayer.h"

template <auto Operation, class... Args>
void HeroVibrationController::CallWithArguments(const engine::Variant& args) {
  engine::CallWithList<Operation, Args...>(*this, args, "HeroVibrationController");
}

REFLECT_RECORD_NAMED(HeroVibrationController::AudioClipVibration, "HeroVibrationController.AudioClipVibration") {
  REFLECT_FIELD(audioClip);
  REFLECT_FIELD(vibrationDataAsset);
}

REFLECT_TYPE(HeroVibrationController, engine::Component) {
  REFLECT_FIELD(softLandVibration);
  REFLECT_FIELD(footStepVibration);
  REFLECT_FIELD(airDashVibration);
  REFLECT_FIELD(shadowDashVibration);
  REFLECT_FIELD(doubleJumpVibration);
  REFLECT_FIELD(heroDeathVibration);
  REFLECT_FIELD(heroHazardDeathVibration);
  REFLECT_FIELD(swimEnter);
  REFLECT_FIELD(swimExit);
  REFLECT_FIELD(fastSwimStart);
  REFLECT_FIELD(swimLoop);
  REFLECT_FIELD(swimLoopFast);
  REFLECT_FIELD(wallSlideVibrationPlayer);
  REFLECT_FIELD(heroSoundVibrations);
  REFLECT_FIELD(audioClipVibrations);
  REFLECT_METHOD(StopAllVibrations);
  REFLECT_METHOD(PlaySoftLand);
  REFLECT_METHOD(PlayFootStep);
  REFLECT_METHOD(PlayAirDash);
  REFLECT_METHOD(PlayDoubleJump);
  REFLECT_METHOD(PlayShadowDash);
  REFLECT_METHOD(PlayHeroDeath);
  REFLECT_METHOD(PlayHeroHazardDeath);
  REFLECT_METHOD(StartWallSlide);
  REFLECT_METHOD(StopWallSlide);
  REFLECT_METHOD(PlaySwimEnter);
  REFLECT_METHOD(PlaySwimExit);
  REFLECT_METHOD(SetSwimming);
  REFLECT_METHOD(SetSwimSprint);
  REFLECT_METHOD_AS("SetSwimAndSprint", (&Self::CallWithArguments<&Self::SetSwimAndSprint, bool, bool>));
  REFLECT_METHOD_AS("UpdateSwimSpeed", (&Self::CallWithArguments<&Self::UpdateSwimSpeed, bool, bool>));
}

namespace {

// Lets Emission return a reference even when the sound has no slot.
const std::shared_ptr<VibrationEmission> noEmission;

// The mixer's list holds its own reference, so dropping this one without stopping it would leave
// the emission playing.
void StopAndForget(std::shared_ptr<VibrationEmission>& emission) {
  if (emission) emission->Stop();
  emission.reset();
}

// Gives the sound's index, or -1 for a value outside the enum; HeroSoundsCount itself already
// yields -1.
int SlotOf(GlobalEnums::HeroSounds sound) {
  const int slot = static_cast<int>(sound);
  return slot >= 0 && slot < GlobalEnums::HeroSoundsCount ? slot : -1;
}

// Raises a ramping emission's strength factor from 0 to 1 over `duration` seconds of game time.
engine::Routine RampUp(std::shared_ptr<VibrationEmission> emission, float duration) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    // With a duration of 2 s, 0.5 s of elapsed time sets a strength of 0.25.
    emission->SetStrength(engine::Math::Clamp01(elapsed / duration));
    co_await engine::NextFrame{};
    elapsed += engine::Time::Delta();
  }
  // The loop ends as soon as the duration is reached, so its last value is normally just under 1;
  // this sets the full strength.
  emission->SetStrength(1.0f);
}

}  // namespace

void HeroVibrationController::OnCreate() {
  emissions.assign(GlobalEnums::HeroSoundsCount, nullptr);
  // The list is padded but never cut, which lets every slot index it; entries past the count are
  // not reached by any sound.
  if (heroSoundVibrations.size() < static_cast<size_t>(GlobalEnums::HeroSoundsCount)) {
    heroSoundVibrations.resize(GlobalEnums::HeroSoundsCount);
  }
  // Builds the lookup from the serialized list. A faulty element is logged and skipped without
  // stopping the rest, and for a clip listed twice the first entry wins.
  audioClipVibrationLookup.clear();
  for (size_t i = 0; i < audioClipVibrations.size(); ++i) {
    const AudioClipVibration& element = audioClipVibrations[i];
    const engine::SoundClip* clip = element.audioClip.Get();
    if (clip == nullptr) {
      engine::Log::Error(engine::Format("Audio clip vibration element {0} is missing an audio clip.", i), this);
      continue;
    }
    if (element.vibrationDataAsset.Get() == nullptr) {
      engine::Log::Error(engine::Format("Audio clip vibration element {0} is missing vibration data asset.", i), this);
      continue;
    }
    if (audioClipVibrationLookup.contains(element.audioClip)) {
      engine::Log::Error(engine::Format("{0} (i) multiple vibration data assets assigned.", clip->name), this);
      continue;
    }
    audioClipVibrationLookup.emplace(element.audioClip, element);
  }
}

// The last argument keeps the emission on game time, so the gamepad mixer neither sounds nor
// advances it while the game clock is stopped.
std::shared_ptr<VibrationEmission> HeroVibrationController::PlayOnce(const VibrationDataAsset* asset) {
  return VibrationManager::PlayVibrationClipOneShot(VibrationDataAsset::ToData(asset), VibrationTarget(), false,
                                                    std::string(), false);
}

std::shared_ptr<VibrationEmission> HeroVibrationController::PlayLoop(const VibrationDataAsset* asset) {
  return VibrationManager::PlayVibrationClipOneShot(VibrationDataAsset::ToData(asset), VibrationTarget(), true,
                                                    std::string(), false);
}

// The reference is to the slot itself and will show a later play of the same sound. Copy the
// pointer to keep hold of one particular emission.
const std::shared_ptr<VibrationEmission>& HeroVibrationController::Emission(GlobalEnums::HeroSounds sound) const {
  const int slot = SlotOf(sound);
  if (slot < 0 || static_cast<size_t>(slot) >= emissions.size()) return noEmission;
  return emissions[static_cast<size_t>(slot)];
}

// An asset assigned to the sound takes priority over one found through the source's clip. The slot
// ends up with the new emission, or empty when nothing was played.
void HeroVibrationController::PlayVibration(engine::SoundSource* audioSource, GlobalEnums::HeroSounds sound, bool loop,
                                            float strength) {
  const int slot = SlotOf(sound);
  if (slot < 0 || static_cast<size_t>(slot) >= emissions.size()) {
    engine::Log::Error(engine::Format("No vibration slot for hero sound {0}", static_cast<int>(sound)), this);
    return;
  }
  // Must come before the slot is overwritten, because the slot is this component's handle on the
  // earlier emission, which could be a loop.
  StopVibration(sound);
  std::shared_ptr<VibrationEmission>& held = emissions[static_cast<size_t>(slot)];
  VibrationData data;
  const VibrationDataAsset* bySound =
      static_cast<size_t>(slot) < heroSoundVibrations.size() ? heroSoundVibrations[static_cast<size_t>(slot)].Get()
                                                              : nullptr;
  if (bySound != nullptr) {
    // A disabled asset here silences the sound's vibration; the clip list is not asked then.
    data = bySound->VibrationData();
  } else {
    // The source matters just for this fallback, so it may be null when the sound has its own
    // asset.
    const engine::SoundClip* clip = audioSource != nullptr ? audioSource->clip.Get() : nullptr;
    auto found = clip != nullptr ? audioClipVibrationLookup.find(audioSource->clip) : audioClipVibrationLookup.end();
    const VibrationDataAsset* byClip =
        found != audioClipVibrationLookup.end() ? found->second.vibrationDataAsset.Get() : nullptr;
    if (byClip == nullptr) {
      // Clears the slot so that Emission does not hand out the stopped emission of an earlier
      // play.
      held.reset();
      return;
    }
    data = VibrationDataAsset::ToData(byClip);
  }
  held = VibrationManager::PlayVibrationClipOneShot(data, VibrationTarget(), loop, std::string(), false);
  // The manager may return no emission, so the strength is set only when there is one.
  if (held) held->SetStrength(strength);
}

void HeroVibrationController::StopVibration(GlobalEnums::HeroSounds sound) {
  const std::shared_ptr<VibrationEmission>& held = Emission(sound);
  if (held) held->Stop();
}

void HeroVibrationController::StopAllVibrations() {
  for (std::shared_ptr<VibrationEmission>& emission : emissions) StopAndForget(emission);
}

void HeroVibrationController::PlaySoftLand() { (void)PlayOnce(softLandVibration.Get()); }
void HeroVibrationController::PlayFootStep() { (void)PlayOnce(footStepVibration.Get()); }
void HeroVibrationController::PlayAirDash() { (void)PlayOnce(airDashVibration.Get()); }
void HeroVibrationController::PlayDoubleJump() { (void)PlayOnce(doubleJumpVibration.Get()); }
void HeroVibrationController::PlayShadowDash() { (void)PlayOnce(shadowDashVibration.Get()); }
void HeroVibrationController::PlayHeroDeath() { (void)PlayOnce(heroDeathVibration.Get()); }
void HeroVibrationController::PlayHeroHazardDeath() { (void)PlayOnce(heroHazardDeathVibration.Get()); }

void HeroVibrationController::StartWallSlide() {
  if (VibrationPlayer* player = wallSlideVibrationPlayer.Get()) player->Play();
}

void HeroVibrationController::StopWallSlide() {
  if (VibrationPlayer* player = wallSlideVibrationPlayer.Get()) player->Stop();
}

void HeroVibrationController::PlaySwimEnter() {
  (void)PlayOnce(swimEnter.Get());
  // Entering twice without an exit would otherwise leave the earlier loops running with no handle
  // to stop them.
  StopAndForget(swimLoopEmission);
  StopAndForget(swimLoopFastEmission);
  // Both loops run from the start; the swim speed decides which one is felt.
  swimLoopEmission = PlayLoop(swimLoop.Get());
  swimLoopFastEmission = PlayLoop(swimLoopFast.Get());
  // The flags are set directly because the setters return early on an unchanged value, which would
  // leave the new loops at their starting strength. The explicit update below silences both.
  isSwimming = false;
  isSwimSprint = false;
  UpdateSwimSpeed(false, false);
}

// Sets strengths from its arguments alone and leaves the stored flags as they are. Swimming
// without sprinting gives 1 and 0, both give 0 and 1, and sprinting without swimming gives
// silence. Each call with both true plays the fast-start one-shot again.
void HeroVibrationController::UpdateSwimSpeed(bool swimming, bool sprinting) {
  float loop = 0.0f;
  float fastLoop = 0.0f;
  if (swimming && sprinting) {
    fastLoop = 1.0f;
    (void)PlayOnce(fastSwimStart.Get());
  } else if (swimming) {
    loop = 1.0f;
  }
  if (swimLoopEmission) swimLoopEmission->SetStrength(loop);
  if (swimLoopFastEmission) swimLoopFastEmission->SetStrength(fastLoop);
}

void HeroVibrationController::PlaySwimExit() {
  (void)PlayOnce(swimExit.Get());
  // The flags keep their values here; the next PlaySwimEnter resets them.
  StopAndForget(swimLoopEmission);
  StopAndForget(swimLoopFastEmission);
}

void HeroVibrationController::SetSwimming(bool swimming) {
  // Skipping unchanged values lets this be called repeatedly without replaying the fast-start
  // one-shot.
  if (swimming == isSwimming) return;
  isSwimming = swimming;
  UpdateSwimSpeed(isSwimming, isSwimSprint);
}

void HeroVibrationController::SetSwimSprint(bool sprinting) {
  if (sprinting == isSwimSprint) return;
  isSwimSprint = sprinting;
  UpdateSwimSpeed(isSwimming, isSwimSprint);
}

void HeroVibrationController::SetSwimAndSprint(bool swimming, bool sprinting) {
  // Changing both flags in one update avoids a passing state: from neither to both, the fast loop
  // comes up without the normal loop being raised first.
  if (swimming == isSwimming && sprinting == isSwimSprint) return;
  isSwimming = swimming;
  isSwimSprint = sprinting;
  UpdateSwimSpeed(swimming, sprinting);
}

// Restarts from silence if already running. Without an owner to host the routine, or with a
// duration that is not above 0, nothing plays at all.
void HeroVibrationController::RampingVibration::StartVibration() {
  StopVibration();
  engine::Component* host = owner.Get();
  if (host == nullptr || !(duration > 0.0f)) return;
  emission = VibrationManager::PlayVibrationClipOneShot(VibrationDataAsset::ToData(vibrationDataAsset.Get()),
                                                        VibrationTarget(), true, std::string(), false);
  if (!emission) return;
  // Keeps the loop silent until the routine sets its first strength.
  emission->SetStrength(0.0f);
  routine = host->StartRoutine(RampUp(emission, duration));
}

void HeroVibrationController::RampingVibration::StopVibration() {
  StopAndForget(emission);
  // The routine shares ownership of the emission, so left running it would go on raising the
  // strength of a stopped one until the ramp was over.
  if (engine::Component* host = owner.Get()) host->StopRoutine(routine);
  routine = engine::RoutineHandle();
}
