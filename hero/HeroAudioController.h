#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"
#include "hero/GlobalEnums.Hero.h"

namespace engine {
class SoundSource;
class Variant;
}  // namespace engine
class HeroController;
class HeroVibrationController;

// Plays the hero's movement and action sounds, one source per sound, and pairs them with the
// controller vibrations of the hero's vibration controller.
class HeroAudioController final : public engine::Component {
 public:
  engine::Ref<HeroController> heroCtrl;
  engine::Ref<HeroVibrationController> heroVibrationCtrl;
  engine::Ref<engine::SoundSource> softLanding;
  engine::Ref<engine::SoundSource> hardLanding;
  engine::Ref<engine::SoundSource> jump;
  engine::Ref<engine::SoundSource> takeHit;
  engine::Ref<engine::SoundSource> backDash;
  engine::Ref<engine::SoundSource> dash;
  engine::Ref<engine::SoundSource> footStepsRun;
  engine::Ref<engine::SoundSource> footStepsWalk;
  engine::Ref<engine::SoundSource> wallslide;
  engine::Ref<engine::SoundSource> nailArtCharge;
  engine::Ref<engine::SoundSource> nailArtReady;
  engine::Ref<engine::SoundSource> falling;
  engine::Ref<engine::SoundSource> walljump;

  void OnCreate() override;

  // Nothing while the hero is paused.
  void PlaySound(GlobalEnums::HeroSounds soundEffect, bool playVibration);
  // Stops the sound's vibration; only the looping sounds stop their source.
  void StopSound(GlobalEnums::HeroSounds soundEffect);
  // All but the wall-jump source.
  void StopAllSounds();
  void PauseAllSounds();
  void UnPauseAllSounds();
  static void RandomizePitch(engine::SoundSource* source, float min, float max);
  static void ResetPitch(engine::SoundSource* source);
  // Raises the source's volume from 0 to 1 over `duration` seconds of game time.
  static engine::Routine FadeInVolume(engine::Ref<engine::SoundSource> source, float duration);

 private:
  // The twelve sources that stop and pause together.
  template <class F>
  void ForEachGroupSource(F&& apply);
  // By-name form of PlaySound: a list of the sound's number and the vibration flag.
  void PlaySoundByName(const engine::Variant& args);
  void Vibrate(engine::SoundSource* source, GlobalEnums::HeroSounds sound, bool loop);

  REFLECT_FRIEND;

  engine::RoutineHandle fallingCo;
};
