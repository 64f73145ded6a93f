#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

class SpriteAnimator;

namespace engine {
class Body2D;
class Shape2D;
struct Vec2;
}  // namespace engine

// Walks at `walkSpeed` the way the sprite faces and turns round at walls and ledges (probed
// against the terrain layer only, and only while grounded), at most once per `turnDelay`
// seconds of game time, playing the turn clip in between. Never finishes; the walk and turn
// routines stop when the state is left.
class WalkLeftRight final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  float walkSpeed = 4.0f;
  bool spriteFacesLeft = false;
  engine::StringParam groundLayer{std::string("Terrain")};  // stored for scene data, not used
  float turnDelay = 1.0f;
  float nextTurnTime = 0.0f;
  engine::StringParam walkAnimName;
  engine::StringParam turnAnimName;
  engine::BoolParam startLeft;
  engine::BoolParam startRight;
  engine::BoolParam keepDirection;
  float scaleX_pos = 0.0f;  // stored, not used
  float scaleX_neg = 0.0f;  // stored, not used

  void OnEnter() override;
  void OnExit() override;

 private:
  static constexpr float wallRayHeight = 0.5f;
  static constexpr float wallRayLength = 0.1f;
  static constexpr float groundRayLength = 1.0f;
  static constexpr uint32_t terrainMask = 1u << 8;

  // +1 facing and walking right, -1 left, 0 without a walker.
  float CurrentDirection() const;
  bool IsGrounded() const;
  bool CheckWall() const;
  bool CheckLedge() const;
  static bool Probe(engine::Vec2 origin, engine::Vec2 direction, float length);

  engine::Routine Walk();
  engine::Routine Turn();

  // Kept between entries, refreshed only when the resolved walker changes.
  engine::Ref<engine::SceneObject> walker;
  engine::Ref<engine::Body2D> body;
  engine::Ref<SpriteAnimator> spriteAnimator;
  engine::Ref<engine::Shape2D> collider;
  engine::RoutineHandle walkRoutine;
  engine::RoutineHandle turnRoutine;
  bool shouldTurn = false;
};
