#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"
#include "input/Vibration/VibrationData.h"

namespace engine {
class Body2D;
class BoxShape;
class ParticleEmitter;
class Renderer;
class SceneObject;
class SoundClip;
class SoundSource;
}  // namespace engine
class HeroController;
class SpriteAnimator;
class SpriteFlash;
class VibrationDataAsset;

// One pooled piece of geo: falls and bounces, is collected by the hero's hurt box, dissolves
// in acid and, with the gathering charm, is fetched toward the hero. The count of enabled
// pieces lets spawners stay under a device's cap.
class GeoControl : public engine::Component {
 public:
  struct Size {
    std::string idleAnim;
    std::string airAnim;
    int value = 0;
  };

  std::vector<Size> sizes{{"Small Idle", "Small Air", 1}, {"Med Idle", "Med Air", 5}, {"Large Idle", "Large Air", 25}};
  // Index into `sizes`: 0 small, 1 medium, 2 large.
  int type = 0;
  Size size;
  std::vector<engine::Ref<engine::SoundClip>> pickupSounds;
  VibrationData pickupVibration;
  engine::Ref<VibrationDataAsset> pickUpVibrationAsset;
  engine::Ref<engine::ParticleEmitter> acidEffect;
  engine::Ref<engine::SceneObject> getterBug;
  engine::RoutineHandle getterRoutine;
  engine::Ref<HeroController> hero;
  bool activated = false;
  bool attracted = false;
  static constexpr float pickupStartDelay = 0.25f;
  float pickupStartTime = 0.0f;
  float defaultGravity = 1.0f;

  // Pieces now enabled and counted.
  static int ActiveCount() { return activeCount; }

  void SetFlashing();
  // Marks the piece collected, hides it and hands it back to the pool after `waitTime` seconds.
  void Disable(float waitTime);

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const engine::Contact2D& contact) override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;
  friend struct GeoControlState;

  void Untrack();
  engine::Routine Getter();
  engine::Routine DisableAfterTime(float waitTime);
  float PlayPickupSound();
  float PlayAcid();

  engine::Ref<SpriteAnimator> anim;
  engine::Ref<engine::SoundSource> audio;
  engine::Ref<engine::Renderer> renderer;
  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::BoxShape> box;
  engine::Ref<SpriteFlash> spriteFlash;
  bool isTracked = false;
  static inline int activeCount = 0;
};
