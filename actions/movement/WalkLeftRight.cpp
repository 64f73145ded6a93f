/*
 * Drives a ground walker with two coroutines. Entry refreshes the cached components, decides
 * whether to begin with a turn and starts Walk, which sets the horizontal velocity each physics
 * step and probes for walls and ledges. When a turn is due, Walk starts Turn and waits for it.
 * Turn halts the body, plays its clip and mirrors the local x scale; CurrentDirection reads the
 * sign of that scale, so the flip is what reverses both the walk and the probes.
 */
#include "actions/movement/WalkLeftRight.h"

#include "engine/core/Bounds.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

REFLECT_ACTION(WalkLeftRight, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(walkSpeed);
  REFLECT_FIELD(spriteFacesLeft);
  REFLECT_FIELD(groundLayer);
  REFLECT_FIELD(turnDelay);
  REFLECT_FIELD(nextTurnTime);
  REFLECT_FIELD(walkAnimName);
  REFLECT_FIELD(turnAnimName);
  REFLECT_FIELD(startLeft);
  REFLECT_FIELD(startRight);
  REFLECT_FIELD(keepDirection);
  REFLECT_FIELD(scaleX_pos);
  REFLECT_FIELD(scaleX_neg);
}

void WalkLeftRight::OnEnter() {
  engine::SceneObject* resolved = gameObject.Resolve(*this);
  if (resolved != walker.Get()) {
    walker = engine::Ref<engine::SceneObject>(resolved);
    body = engine::Ref<engine::Body2D>(resolved != nullptr ? resolved->Get<engine::Body2D>() : nullptr);
    spriteAnimator = engine::Ref<SpriteAnimator>(resolved != nullptr ? resolved->Get<SpriteAnimator>() : nullptr);
    collider = engine::Ref<engine::Shape2D>(resolved != nullptr ? resolved->Get<engine::Shape2D>() : nullptr);
  }
  const float direction = CurrentDirection();
  // A start side asks for a turn only when the walker faces the other way; a direction of 0,
  // without a walker, matches neither test.
  if ((startLeft.Value() && direction > 0.0f) || (startRight.Value() && direction < 0.0f)) {
    shouldTurn = true;
  } else if (!startLeft.Value() && !startRight.Value() && !keepDirection.Value()) {
    // With no side requested and no wish to keep the direction, the chance of beginning with a
    // turn is about even.
    if (engine::Random::Float(0.0f, 100.0f) <= 50.0f) shouldTurn = true;
  }
  // The start choice applies to the first entry only.
  startLeft.SetValue(false);
  startRight.SetValue(false);
  walkRoutine = StartRoutine(Walk());
}

void WalkLeftRight::OnExit() {
  if (walkRoutine.IsRunning()) Machine().StopRoutine(walkRoutine);
  // Turn has a handle of its own and is stopped separately; left running, it would still flip the
  // walker once its clip was over.
  if (turnRoutine.IsRunning()) Machine().StopRoutine(turnRoutine);
  walkRoutine = engine::RoutineHandle();
  turnRoutine = engine::RoutineHandle();
}

float WalkLeftRight::CurrentDirection() const {
  const engine::SceneObject* w = walker.Get();
  if (w == nullptr) return 0.0f;
  // A scale of exactly 0 counts as positive, so a walker that exists always has a direction of +1
  // or -1.
  const float sign = w->Transform().LocalScale().x >= 0.0f ? 1.0f : -1.0f;
  return spriteFacesLeft ? -sign : sign;
}

bool WalkLeftRight::Probe(engine::Vec2 origin, engine::Vec2 direction, float length) {
  return static_cast<bool>(engine::Physics2D::Raycast(origin, direction, length, terrainMask));
}

// The probes start half a unit above the collider's bottom, from its centre line.
bool WalkLeftRight::IsGrounded() const {
  const engine::Shape2D* c = collider.Get();
  if (c == nullptr) return false;
  const engine::Bounds b = c->Bounds();
  // Starting 0.5 above the collider's bottom, a ray of length 1 finds ground down to 0.5 below it.
  return Probe(engine::Vec2(b.center.x, b.Min().y + wallRayHeight), engine::Vec2(0.0f, -1.0f), groundRayLength);
}

bool WalkLeftRight::CheckWall() const {
  const engine::Shape2D* c = collider.Get();
  if (c == nullptr) return false;
  const engine::Bounds b = c->Bounds();
  // The ray starts at the centre, so half the width is added to reach 0.1 past the front: a half
  // width of 0.4 gives a length of 0.5.
  return Probe(engine::Vec2(b.center.x, b.Min().y + wallRayHeight), engine::Vec2(CurrentDirection(), 0.0f),
               b.extents.x + wallRayLength);
}

bool WalkLeftRight::CheckLedge() const {
  const engine::Shape2D* c = collider.Get();
  if (c == nullptr) return false;
  const engine::Bounds b = c->Bounds();
  // The downward ray stands 0.1 beyond the front edge, so a ledge is reported before the
  // collider's front passes it. No ground within 0.5 below the collider's bottom counts as a
  // ledge.
  const float x = b.center.x + CurrentDirection() * (b.extents.x + wallRayLength);
  return !Probe(engine::Vec2(x, b.Min().y + wallRayHeight), engine::Vec2(0.0f, -1.0f), groundRayLength);
}

engine::Routine WalkLeftRight::Walk() {
  if (SpriteAnimator* a = spriteAnimator.Get()) a->Play(walkAnimName.Value());
  while (true) {
    if (engine::Body2D* b = body.Get()) {
      b->SetVelocity(engine::Vec2(walkSpeed * CurrentDirection(), b->Velocity().y));
      const float now = engine::Time::Now();
      // A pending shouldTurn bypasses the probes, the grounded test and the delay.
      if (shouldTurn || (IsGrounded() && (CheckWall() || CheckLedge()) && now >= nextTurnTime)) {
        shouldTurn = false;
        // The delay counts from the start of the turn, so the turn clip uses up part of it: with
        // turnDelay 1 and a clip of 0.4 s, 0.6 s remain afterwards.
        nextTurnTime = now + turnDelay;
        turnRoutine = StartRoutine(Turn());
        // After the turn the walk sets no velocity until the next physics step.
        if (turnRoutine.IsRunning()) co_await turnRoutine;
      }
    }
    // This wait stands outside the body test so that the loop still yields when the body is
    // missing; otherwise it would spin without end.
    co_await engine::WaitPhysicsStep{};
  }
}

engine::Routine WalkLeftRight::Turn() {
  // Only the horizontal speed is cleared, so a fall or rise carries on through the turn.
  if (engine::Body2D* b = body.Get()) b->SetVelocity(engine::Vec2(0.0f, b->Velocity().y));
  SpriteAnimator* a = spriteAnimator.Get();
  if (a != nullptr) {
    if (SpriteAnimationClip* clip = a->GetClipByName(turnAnimName.Value())) {
      a->Play(clip);
      co_await engine::WaitSeconds(clip->Duration());
    }
  }
  if (engine::SceneObject* w = walker.Get()) {
    engine::Vec3 scale = w->Transform().LocalScale();
    scale.x = -scale.x;
    w->Transform().SetLocalScale(scale);
  }
  // The animator may have gone during the wait.
  if (SpriteAnimator* after = spriteAnimator.Get()) after->Play(walkAnimName.Value());
  turnRoutine = engine::RoutineHandle();
}
