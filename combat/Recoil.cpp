/*
 * Pushes or freezes the object after a hit while a countdown runs. The damage and state-machine
 * entry points reduce a hit to a cardinal direction and a magnitude and pass them to
 * RecoilByDirection, which accepts them only in Ready. It then freezes, or sets up a sweep and
 * sends the hit events. UpdatePhysics does the rest on each physics step, moving the transform as
 * far as the sweep allows, and goes back to Ready when the time is up. OnCancelRecoil is raised
 * both on that timeout and by CancelRecoil.
 */
#include "combat/Recoil.h"

#include <limits>

#include "combat/DirectionUtils.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ENUM(Recoil::States, "Recoil.States") {
  REFLECT_ENUM_VALUE(Ready);
  REFLECT_ENUM_VALUE(Frozen);
  REFLECT_ENUM_VALUE(Recoiling);
}

REFLECT_TYPE(Recoil, engine::Component) {
  REFLECT_FIELD(freezeInPlace);
  REFLECT_FIELD(stopVelocityXWhenRecoilingUp);
  REFLECT_FIELD(preventRecoilUp);
  REFLECT_FIELD(recoilSpeedBase);
  REFLECT_FIELD(recoilDuration);
  REFLECT_FIELD(skipFreezingByController);
  REFLECT_FIELD_NOSAVE(state);
  REFLECT_FIELD_NOSAVE(recoilTimeRemaining);
  REFLECT_FIELD_NOSAVE(recoilSpeed);
  REFLECT_FIELD_NOSAVE(isRecoilSweeping);
}

void Recoil::Reset() {
  preventRecoilUp = false;
  freezeInPlace = false;
  stopVelocityXWhenRecoilingUp = true;
  recoilSpeedBase = 15.0f;
  recoilDuration = 0.5f;
}

void Recoil::OnCreate() {
  body = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  bodyCollider = engine::Ref<engine::Shape2D>(Object().Get<engine::Shape2D>());
}

// A component enabled again starts in Ready; if a push or freeze was still running, listeners are
// told of its end here.
void Recoil::OnEnable() { CancelRecoil(); }

void Recoil::OnPhysicsStep() { UpdatePhysics(engine::Time::FixedDelta()); }

void Recoil::RecoilByHealthManagerFSMParameters() {
  engine::Machine* machine = FSMUtility::LocateFSM(&Object(), "health_manager_enemy");
  if (machine == nullptr) return;
  const int cardinal = DirectionUtils::GetCardinalDirection(FSMUtility::GetFloat(machine, "Attack Direction"));
  (void)FSMUtility::GetInt(machine, "Attack Type");
  RecoilByDirection(cardinal, FSMUtility::GetFloat(machine, "Attack Magnitude"));
}

void Recoil::RecoilByDamage(const HitInstance& damageInstance) {
  // The stored direction, even for a circling hit.
  RecoilByDirection(DirectionUtils::GetCardinalDirection(damageInstance.Direction),
                    damageInstance.MagnitudeMultiplier);
}

void Recoil::RecoilByDirection(int attackDirection, float attackMagnitude) {
  if (state != States::Ready) return;
  // Tested before preventRecoilUp, so an object that freezes in place does so for upward hits too,
  // and the magnitude plays no part.
  if (freezeInPlace) {
    Freeze();
    return;
  }
  if (attackDirection == DirectionUtils::Up && preventRecoilUp) return;
  // The shape found in OnCreate may have been destroyed since, and the sweep needs a current one.
  if (!bodyCollider.IsAlive()) bodyCollider = engine::Ref<engine::Shape2D>(Object().Get<engine::Shape2D>());
  state = States::Recoiling;
  // With base speed 15, magnitude 1 and duration 0.5 the push covers about 7.5 units if nothing
  // blocks it; magnitude 2 doubles that.
  recoilSpeed = recoilSpeedBase * attackMagnitude;
  recoilSweep = Sweep(bodyCollider.Get(), attackDirection, Sweep::DefaultRayCount, Sweep::DefaultSkinThickness);
  isRecoilSweeping = true;
  recoilTimeRemaining = recoilDuration;
  // A handle: a graph reacting to the events may destroy this object.
  const engine::Ref<Recoil> self(this);
  // The push is fully set up before any event goes out, so a graph that reacts by asking
  // IsRecoiling or calling CancelRecoil acts on this push.
  engine::SceneObject* object = &Object();
  switch (attackDirection) {
    case DirectionUtils::Right:
      FSMUtility::SendEventToGameObject(object, "RECOIL HORIZONTAL", false);
      if (self.IsAlive()) FSMUtility::SendEventToGameObject(object, "HIT RIGHT", false);
      break;
    case DirectionUtils::Up:
      FSMUtility::SendEventToGameObject(object, "HIT UP", false);
      break;
    case DirectionUtils::Left:
      FSMUtility::SendEventToGameObject(object, "RECOIL HORIZONTAL", false);
      if (self.IsAlive()) FSMUtility::SendEventToGameObject(object, "HIT LEFT", false);
      break;
    case DirectionUtils::Down:
      FSMUtility::SendEventToGameObject(object, "HIT DOWN", false);
      break;
    default:
      break;
  }
  // A step of zero time covers no distance, but it ends a push whose duration is zero or less
  // right away.
  if (self.IsAlive()) UpdatePhysics(0.0f);
}

void Recoil::Freeze() {
  // Here the listener owns the freeze: no countdown is started, the velocity is left alone and
  // IsRecoiling is false afterwards.
  if (skipFreezingByController) {
    OnHandleFreeze.Raise();
    state = States::Ready;
    return;
  }
  state = States::Frozen;
  ZeroBodyVelocity();
  if (engine::Machine* climber = FSMUtility::LocateFSM(&Object(), "Climber Control")) {
    climber->SendEvent("FREEZE IN PLACE");
  }
  recoilTimeRemaining = recoilDuration;
  UpdatePhysics(0.0f);
}

void Recoil::CancelRecoil() {
  if (state == States::Ready) return;
  // The state changes before the event is raised, so a handler that calls CancelRecoil again
  // returns at once, and one that starts a new recoil is accepted.
  state = States::Ready;
  OnCancelRecoil.Raise();
}

void Recoil::ZeroBodyVelocity() {
  if (engine::Body2D* b = body.Get()) b->SetVelocity(engine::Vec2(0.0f, 0.0f));
}

void Recoil::UpdatePhysics(float deltaTime) {
  if (state == States::Ready) return;
  if (state == States::Frozen) {
    // Repeated on every step, since forces or other code may have given the body a new velocity in
    // between.
    ZeroBodyVelocity();
  } else if (state == States::Recoiling && isRecoilSweeping) {
    const engine::Vec3 position = Transform().Position();
    float clipped = 0.0f;
    // Check reports a block and puts the distance still free into clipped. After a block the
    // object stands still but remains in Recoiling until the countdown ends, so new hits are still
    // ignored.
    if (recoilSweep.Check(position.x, position.y, recoilSpeed * deltaTime, SweepLayerMask, clipped)) {
      isRecoilSweeping = false;
    }
    // A free distance of zero or less leaves the transform untouched.
    if (clipped > std::numeric_limits<float>::denorm_min()) {
      const engine::Vec2 move = recoilSweep.Direction * clipped;
      Transform().Translate(engine::Vec3(move.x, move.y, 0.0f), engine::Space::World);
    }
  }
  recoilTimeRemaining -= deltaTime;
  if (recoilTimeRemaining <= 0.0f && state != States::Ready) {
    state = States::Ready;
    OnCancelRecoil.Raise();
  }
}
