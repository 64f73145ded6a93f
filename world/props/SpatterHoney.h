#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Body2D;
class CircleShape;
class SpriteDraw;
struct Contact2D;
}  // namespace engine

// A pooled honey droplet: stretches along its flight and vanishes on its first impact after
// a short grace time.
class SpatterHoney final : public engine::Component {
 public:
  engine::Ref<engine::Body2D> rb2d;
  engine::Ref<engine::CircleShape> circleCollider;
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  float stretchFactor = 1.4f;
  float stretchMinX = 0.7f;
  float stretchMaxY = 1.75f;
  float scaleModifierMin = 0.7f;
  float scaleModifierMax = 1.3f;

  float ScaleModifier() const noexcept { return scaleModifier; }
  float IdleTimer() const noexcept { return idleTimer; }

  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnContactBegin(const engine::Contact2D& collision) override;

 private:
  REFLECT_FRIEND;

  void Impact();

  float scaleModifier = 1.0f;
  float idleTimer = 0.0f;
};
