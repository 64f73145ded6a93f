/*
 * Declares the component that holds the parts of a small growth and hands them to the shared burst
 * code on a trigger contact.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class SoundSource;
class SpriteDraw;
class StateAnimator;
class CircleShape;
}  // namespace engine
class VibrationPlayer;

// A small infected growth that bursts once when hit.
class InfectedBurstSmall : public engine::Component {
 public:
  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<engine::SceneObject> effects;
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  engine::Ref<engine::StateAnimator> animator;
  engine::Ref<engine::CircleShape> circleCollider;
  // Looked up on the own object in OnCreate, unlike the other parts, which come from scene data.
  engine::Ref<VibrationPlayer> vibration;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
};
