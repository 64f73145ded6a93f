#pragma once

#include <cstdint>

#include "combat/RequiredReferences.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/physics/RayHit2D.h"
#include "engine/reflect/ReflectFriend.h"

class SpriteAnimator;

namespace engine {
class Body2D;
class BoxShape;
}  // namespace engine

// Goes round the outline of a block of terrain, turning by 90 degrees at every outer corner
// (the surface ends) and inner corner (a wall ahead) with a short spin. A freeze from its
// recoil becomes a short stun instead, except during a turn.
class Climber final : public engine::Component {
 public:
  // The order of a clockwise trip round a block.
  enum class Direction : int32_t { Right = 0, Down = 1, Left = 2, Up = 3 };

  // Layer 8 (terrain) only.
  static constexpr uint32_t TerrainMask = 256;

  bool startRight = true;
  bool clockwise = true;
  float speed = 2.0f;
  float spinTime = 0.25f;
  // Reach of the wall ray beyond the box, and the push past an inner corner.
  float wallRayPadding = 0.1f;
  // Largest accepted change of position per frame on each axis; a bigger jump is undone.
  engine::Vec2 constrain{0.1f, 0.1f};
  engine::Vec2 previousPos;
  // Corners are not tested again until the climber is this far from where a turn ended.
  float minTurnDistance = 0.25f;
  engine::Vec2 previousTurnPos;
  Direction currentDirection = Direction::Right;
  engine::RoutineHandle turnRoutine;
  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::BoxShape> col;
  engine::Ref<SpriteAnimator> anim;

  // A terrain ray from the box's centre along a direction of the climber's own space (rotation
  // only). The empty hit without a box.
  engine::RayHit2D FireRayLocal(engine::Vec2 localDirection, float length);
  // The recoil's freeze handler; ignored while a turn runs.
  void Stun();

  void OnCreate() override;
  void OnStart() override;

 private:
  REFLECT_FRIEND;

  engine::Routine Walk();
  engine::Routine Turn(bool turnClockwise, bool move);
  engine::Routine StunThenWalk();
  engine::Vec2 VelocityOf(Direction direction) const;
  engine::Vec2 CornerOffset(Direction direction) const;
  void SetBodyVelocity(engine::Vec2 value);
  void ApplyConstraint();

  int turnEndFrame_ = -1;
  RequiredReferences required_;
};
