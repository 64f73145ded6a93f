/*
 * Walks a body back and forth to hold a horizontal distance from a target. Step, run on entry and
 * on each physics step, derives a wished direction and changes the velocity only when that
 * direction differs from movingRight and changeTimer has run out. OnFrame counts that timer down,
 * so the pause follows frame time while the decisions follow physics steps.
 */
#include "actions/movement/DistanceWalk.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

REFLECT_ACTION(DistanceWalk, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(target);
  REFLECT_FIELD(distance);
  REFLECT_FIELD(speed);
  REFLECT_FIELD(range);
  REFLECT_FIELD(changeAnimation);
  REFLECT_FIELD(spriteFacesRight);
  REFLECT_FIELD(forwardAnimation);
  REFLECT_FIELD(backAnimation);
}

void DistanceWalk::Reset() {
  gameObject = engine::OwnerObject();
  target = engine::ObjectParam();
  distance = engine::FloatParam();
  speed = engine::FloatParam(0.0f);
  range = engine::FloatParam();
  changeAnimation = false;
  spriteFacesRight = false;
  forwardAnimation = engine::StringParam();
  backAnimation = engine::StringParam();
}

void DistanceWalk::OnPreprocess() { SetPhysicsStepFlag(); }
void DistanceWalk::OnWake() { SetPhysicsStepFlag(); }

void DistanceWalk::OnEnter() {
  engine::SceneObject* walker = CacheRigidBody(gameObject);
  self = engine::ObjectParam(engine::Ref<engine::SceneObject>(walker));
  // Looked up only when animation is wanted on entry; Step checks for null before playing.
  spriteAnimator = engine::Ref<SpriteAnimator>(
      changeAnimation && walker != nullptr ? walker->Get<SpriteAnimator>() : nullptr);
  Step();
}

void DistanceWalk::OnPhysicsStep() { Step(); }

void DistanceWalk::OnFrame() {
  if (changeTimer > 0.0f) changeTimer -= engine::Time::Delta();
}

void DistanceWalk::Step() {
  engine::Body2D* body = rb2d.Get();
  engine::SceneObject* walker = self.Get();
  engine::SceneObject* goal = target.Get();
  if (body == nullptr || walker == nullptr || goal == nullptr) return;
  const float x = walker->Transform().Position().x;
  const float targetX = goal->Transform().Position().x;
  const float d = std::fabs(x - targetX);
  const engine::Vec2 current = body->Velocity();
  float vx = current.x;

  // Toward the target when too far, away when too near; no wish inside the band.
  const float wanted = distance.Value();
  // With distance 5 and range 1, the walker approaches beyond 6, retreats below 4 and has no wish
  // from 4 to 6.
  const float band = range.Value();
  bool wishRight = false;
  bool wishLeft = false;
  if (d > wanted + band) {
    wishRight = x < targetX;
    wishLeft = !wishRight;
  } else if (d < wanted - band) {
    wishRight = x >= targetX;
    wishLeft = !wishRight;
  }
  // Without a change of direction vx keeps the body's current speed, so this does not restore
  // speed lost on the way.
  if (wishRight && !movingRight && changeTimer <= 0.0f) {
    vx = speed.Value();
    movingRight = true;
    changeTimer = ANIM_CHANGE_TIME;
  } else if (wishLeft && movingRight && changeTimer <= 0.0f) {
    vx = -speed.Value();
    movingRight = false;
    changeTimer = ANIM_CHANGE_TIME;
  }

  // A body that has nearly stopped (a wall, a landing) gets going again at once.
  if (current.x > -0.1f && current.x < 0.1f) {
    // This runs last and overrides the choice above. It ignores the timer and does not restart it,
    // so a wished turn may follow at once.
    if (engine::Random::Float(0.0f, 1.0f) > 0.5f) {
      vx = speed.Value();
      movingRight = true;
    } else {
      vx = -speed.Value();
      movingRight = false;
    }
  }
  body->SetVelocity(engine::Vec2(vx, current.y));

  if (changeAnimation) {
    // A scale x of -1 with spriteFacesRight false counts as facing right, so moving right then
    // plays the forward clip.
    const bool facingRight = (walker->Transform().LocalScale().x > 0.0f) == spriteFacesRight;
    if (SpriteAnimator* a = spriteAnimator.Get()) {
      a->Play(movingRight == facingRight ? forwardAnimation.Value() : backAnimation.Value());
    }
  }
}
