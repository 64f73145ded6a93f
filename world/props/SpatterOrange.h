#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Body2D;
class CircleShape;
class Shape2D;
class Sprite;
class SpriteDraw;
struct Contact2D;
}  // namespace engine

// A pooled orange droplet: stretches along its flight and plays a short splash of sprites
// where it lands, turned to the surface it hit.
class SpatterOrange final : public engine::Component {
 public:
  static constexpr int SpriteCount = 7;

  engine::Ref<engine::Body2D> rb2d;
  engine::Ref<engine::CircleShape> circleCollider;
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  float stretchFactor = 1.4f;
  float stretchMinX = 0.6f;
  float stretchMaxY = 1.75f;
  float scaleModifierMin = 0.7f;
  float scaleModifierMax = 1.3f;
  // 0 in flight, 1 to 6 the splash.
  std::vector<engine::Asset<engine::Sprite>> sprites;
  float splashScaleMin = 1.5f;
  float splashScaleMax = 2.0f;
  float fps = 30.0f;

  int State() const noexcept { return state; }
  int AnimFrame() const noexcept { return animFrame; }
  float ScaleModifier() const noexcept { return scaleModifier; }

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnContactBegin(const engine::Contact2D& collision) override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  void Impact();
  void ShowSprite(int index);

  float scaleModifier = 1.0f;
  float idleTimer = 0.0f;
  int state = 0;
  float animTimer = 0.0f;
  int animFrame = 1;
};
