#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/reflect/ReflectFriend.h"
#include "world/triggers/Listeners.h"

namespace engine {
class Body2D;
class Machine;
class SoundClip;
class SoundSource;
struct Contact2D;
}  // namespace engine
class SpriteAnimator;

// A controlled rebound for small bodies: above a speed threshold each solid contact reflects
// the direction of travel about the contact normal, at the measured speed times a factor and a
// random spread.
class ObjectBounce final : public engine::Component {
 public:
  using BounceEvent = void();
  Listeners<BounceEvent> OnBounce;

  float bounceFactor = 0.0f;
  float speedThreshold = 1.0f;
  bool playSound = false;
  std::vector<engine::Ref<engine::SoundClip>> clips;
  int chanceToPlay = 100;
  float pitchMin = 1.0f;
  float pitchMax = 1.0f;
  bool playAnimationOnBounce = false;
  std::string animationName;
  float animPause = 0.5f;
  bool sendFSMEvent = false;

  float Speed() const noexcept { return speed; }
  engine::Vec2 Travel() const noexcept { return velocity; }
  bool Bouncing() const noexcept { return bouncing; }

  void StopBounce() { bouncing = false; }
  void StartBounce() { bouncing = true; }
  void SetBounceFactor(float value) { bounceFactor = value; }
  void SetBounceAnimation(bool set) { playAnimationOnBounce = set; }

  void OnEnable() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnContactBegin(const engine::Contact2D& collision) override;

 private:
  REFLECT_FRIEND;

  float speed = 0.0f;
  float animTimer = 0.0f;
  engine::Ref<SpriteAnimator> animator;
  engine::Ref<engine::Machine> fsm;
  engine::Vec2 velocity;
  engine::Vec2 lastPos;
  engine::Ref<engine::Body2D> rb;
  engine::Ref<engine::SoundSource> audio;
  int chooser = 0;
  bool bouncing = true;
  int stepCounter = 0;
};
