#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"
#include "hero/GlobalEnums.Hero.h"

namespace engine {
class SoundClip;
class SoundSource;
class Variant;
}  // namespace engine
class VibrationDataAsset;
class VibrationEmission;
class VibrationPlayer;

// Pairs the hero's sounds and moves with controller vibrations. Sits on a child of the hero;
// the hero controller and its audio controller call it, state machines call the swim
// operations by name.
class HeroVibrationController final : public engine::Component {
 public:
  struct AudioClipVibration {
    engine::Ref<engine::SoundClip> audioClip;
    engine::Ref<VibrationDataAsset> vibrationDataAsset;
  };

  // A vibration that swells in from nothing over `duration` seconds of game time.
  struct RampingVibration {
    engine::Ref<engine::Component> owner;
    engine::Ref<VibrationDataAsset> vibrationDataAsset;
    float duration = 0.0f;
    float strength = 1.0f;
    std::shared_ptr<VibrationEmission> emission;
    engine::RoutineHandle routine;

    void StartVibration();
    void StopVibration();
  };

  engine::Ref<VibrationDataAsset> softLandVibration;
  engine::Ref<VibrationDataAsset> footStepVibration;
  engine::Ref<VibrationDataAsset> airDashVibration;
  engine::Ref<VibrationDataAsset> shadowDashVibration;
  engine::Ref<VibrationDataAsset> doubleJumpVibration;
  engine::Ref<VibrationDataAsset> heroDeathVibration;
  engine::Ref<VibrationDataAsset> heroHazardDeathVibration;
  engine::Ref<VibrationDataAsset> swimEnter;
  engine::Ref<VibrationDataAsset> swimExit;
  engine::Ref<VibrationDataAsset> fastSwimStart;
  engine::Ref<VibrationDataAsset> swimLoop;
  engine::Ref<VibrationDataAsset> swimLoopFast;
  engine::Ref<VibrationPlayer> wallSlideVibrationPlayer;
  // One entry per hero sound (shorter data is padded at creation).
  std::vector<engine::Ref<VibrationDataAsset>> heroSoundVibrations;
  std::vector<AudioClipVibration> audioClipVibrations;

  void PlayVibration(engine::SoundSource* audioSource, GlobalEnums::HeroSounds sound, bool loop, float strength);
  // The slot keeps the stopped emission.
  void StopVibration(GlobalEnums::HeroSounds sound);
  void StopAllVibrations();

  void PlaySoftLand();
  void PlayFootStep();
  void PlayAirDash();
  void PlayDoubleJump();
  void PlayShadowDash();
  void PlayHeroDeath();
  void PlayHeroHazardDeath();
  void StartWallSlide();
  void StopWallSlide();

  void PlaySwimEnter();
  void PlaySwimExit();
  void SetSwimming(bool swimming);
  void SetSwimSprint(bool sprinting);
  void SetSwimAndSprint(bool swimming, bool sprinting);
  void UpdateSwimSpeed(bool swimming, bool sprinting);

  const std::shared_ptr<VibrationEmission>& Emission(GlobalEnums::HeroSounds sound) const;
  const std::shared_ptr<VibrationEmission>& SwimLoopEmission() const { return swimLoopEmission; }
  const std::shared_ptr<VibrationEmission>& SwimLoopFastEmission() const { return swimLoopFastEmission; }

 protected:
  void OnCreate() override;

 private:
  static std::shared_ptr<VibrationEmission> PlayOnce(const VibrationDataAsset* asset);
  static std::shared_ptr<VibrationEmission> PlayLoop(const VibrationDataAsset* asset);
  // By-name form of an operation of several arguments: `args` is a list of them in order.
  template <auto Operation, class... Args>
  void CallWithArguments(const engine::Variant& args);

  REFLECT_FRIEND;

  std::unordered_map<engine::Ref<engine::SoundClip>, AudioClipVibration> audioClipVibrationLookup;
  std::vector<std::shared_ptr<VibrationEmission>> emissions;
  std::shared_ptr<VibrationEmission> swimLoopEmission;
  std::shared_ptr<VibrationEmission> swimLoopFastEmission;
  bool isSwimming = false;
  bool isSwimSprint = false;
};
