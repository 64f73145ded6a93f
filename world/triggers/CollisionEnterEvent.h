#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/reflect/ReflectFriend.h"
#include "world/triggers/Listeners.h"

namespace engine {
struct Contact2D;
class SceneObject;
class Shape2D;
}  // namespace engine

// Reports the solid contacts of its object to listeners elsewhere and, with `checkDirection`,
// on which sides of its collider bodies of `otherLayer` touch: one contact can report up to
// four sides, always in the order top, right, bottom, left.
class CollisionEnterEvent final : public engine::Component {
 public:
  enum class Direction : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  using CollisionEvent = void(const engine::Contact2D& collision, engine::SceneObject& sender);
  using DirectionalCollisionEvent = void(Direction direction, const engine::Contact2D& collision);

  static constexpr float RAYCAST_LENGTH = 0.08f;

  Listeners<CollisionEvent> OnCollisionEntered;
  Listeners<DirectionalCollisionEvent> OnCollisionEnteredDirectional;

  bool checkDirection = false;
  bool ignoreTriggers = false;
  int otherLayer = 9;
  bool doCollisionStay = false;

  void OnCreate() override;
  void OnContactBegin(const engine::Contact2D& collision) override;
  void OnContactStay(const engine::Contact2D& collision) override;

 private:
  REFLECT_FRIEND;

  void HandleCollision(const engine::Contact2D& collision);
  void CheckTouching(const engine::Contact2D& collision);

  engine::Ref<engine::Shape2D> col2d;
  std::vector<engine::Vec2> topRays;
  std::vector<engine::Vec2> rightRays;
  std::vector<engine::Vec2> bottomRays;
  std::vector<engine::Vec2> leftRays;
};
