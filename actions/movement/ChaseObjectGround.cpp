/*
 * Accelerates the owner's body along x toward a target and, when asked, picks a turn or run clip
 * to match. OnEnter resolves the owner, fetches its animator and takes a first step; the base
 * class repeats Step on physics steps. The vertical velocity is written back as it was read, so
 * other forces keep control of it.
 */
#include "actions/movement/ChaseObjectGround.h"

#include "actions/movement/Steering.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

REFLECT_ACTION(ChaseObjectGround, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(target);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(acceleration);
  REFLECT_FIELD(animateTurnAndRun);
  REFLECT_FIELD(runAnimation);
  REFLECT_FIELD(turnAnimation);
  REFLECT_FIELD(turnRange);
}

void ChaseObjectGround::Reset() {
  gameObject = engine::OwnerObject();
  target = engine::ObjectParam();
  speedMax = engine::FloatParam(0.0f);
  acceleration = engine::FloatParam(0.0f);
  animateTurnAndRun = false;
  runAnimation = engine::StringParam();
  turnAnimation = engine::StringParam();
  turnRange = engine::FloatParam();
}

void ChaseObjectGround::OnEnter() {
  engine::SceneObject* owner = ResolveOwner(gameObject);
  // Must follow ResolveOwner, which supplies the object to search. An owner that cannot be
  // resolved leaves an empty reference.
  animator = owner != nullptr ? engine::Ref<SpriteAnimator>(owner->Get<SpriteAnimator>()) : engine::Ref<SpriteAnimator>();
  Step();
}

void ChaseObjectGround::Step() {
  engine::Body2D* body = rb2d.Get();
  engine::SceneObject* owner = self.Get();
  engine::SceneObject* goal = target.Get();
  if (body == nullptr || owner == nullptr || goal == nullptr) return;
  const engine::Vec2 p = owner->Transform().Position();
  const engine::Vec2 t = goal->Transform().Position();
  const float range = turnRange.Value();
  // Both ends count as in range: with the target at 10 and a range of 2, positions 8 to 12 return
  // here with velocity and clip untouched. For a range of 0 or more this also removes equal
  // positions, so a false targetOnRight below means the target is on the left.
  if (p.x >= t.x - range && p.x <= t.x + range) return;
  engine::Vec2 v = body->Velocity();
  const bool targetOnRight = p.x < t.x;
  v.x = movement::Toward(v.x, p.x, t.x, acceleration.Value());
  if (animateTurnAndRun) {
    // The clip choice gets the velocity after this step's acceleration but before the speed limit.
    movement::PlayTurnAndRun(animator.Get(), targetOnRight, v.x, turning, turnAnimation.Value(), runAnimation.Value());
  }
  const float limit = speedMax.Value();
  v.x = engine::Math::Clamp(v.x, -limit, limit);
  body->SetVelocity(v);
}
