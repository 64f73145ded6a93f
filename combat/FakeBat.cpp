/*
 * Keeps a shared list of enabled bats and runs each bat's flights out and home as coroutines. The
 * static calls walk that list; waking the boss makes the bats dormant, the one state from which
 * SendOut acts. The flight out steers by velocity and has no exit of its own, so BringIn stops it
 * before starting the flight home. That flight moves the position directly and ends by hiding the
 * bat and making it dormant again.
 */
#include "combat/FakeBat.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshDraw.h"
#include "foundation/Extensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

REFLECT_ENUM(FakeBat::States, "FakeBat.States") {
  REFLECT_ENUM_VALUE(WaitingForBossAwake);
  REFLECT_ENUM_VALUE(Dormant);
  REFLECT_ENUM_VALUE(In);
  REFLECT_ENUM_VALUE(Out);
}

REFLECT_TYPE(FakeBat, engine::Component) {
  REFLECT_FIELD_NOSAVE(state);
  REFLECT_FIELD_NOSAVE(turnCooldown);
  REFLECT_FIELD(zavir);
  REFLECT_METHOD(Init);
  REFLECT_METHOD(NotifyAllBossAwake);
  REFLECT_METHOD(SendAllOut);
  REFLECT_METHOD(BringAllIn);
  REFLECT_METHOD(NotifyBossAwake);
  REFLECT_METHOD(SendOut);
  REFLECT_METHOD(BringIn);
}

namespace {

// The list lives for the run; a fresh engine (the next test, a restart) starts without bats.
const bool fakeBatRegistered = [] {
  engine::Startup::Before(0, &FakeBat::Init);
  engine::Engine::RegisterModule(engine::EngineModule{"FakeBat", 0, nullptr, [] { FakeBat::fakeBats.clear(); }});
  return true;
}();

// A copy: a bat that reacts by disabling another must not disturb the walk.
template <class F>
void ForEachBat(F&& f) {
  const std::vector<engine::Ref<FakeBat>> bats = FakeBat::fakeBats;
  for (const engine::Ref<FakeBat>& bat : bats) {
    // Resolved at this bat's turn, because an earlier bat's reaction may have destroyed it since
    // the copy was made.
    if (FakeBat* b = bat.Get()) f(*b);
  }
}

}  // namespace

void FakeBat::Init() { fakeBats.clear(); }

void FakeBat::NotifyAllBossAwake() {
  ForEachBat([](FakeBat& bat) { bat.NotifyBossAwake(); });
}

void FakeBat::SendAllOut() {
  ForEachBat([](FakeBat& bat) { bat.SendOut(); });
}

void FakeBat::BringAllIn() {
  ForEachBat([](FakeBat& bat) { bat.BringIn(); });
}

void FakeBat::OnCreate() {
  body = Object().Get<engine::Body2D>();
  meshRenderer = Object().Get<engine::MeshDraw>();
  spriteAnimator = Object().Get<SpriteAnimator>();
  state = States::WaitingForBossAwake;
}

void FakeBat::OnEnable() { fakeBats.emplace_back(this); }

void FakeBat::OnDisable() {
  const engine::Ref<FakeBat> self(this);
  // Dead entries go out together with this bat, so they do not pile up in the list.
  std::erase_if(fakeBats, [&](const engine::Ref<FakeBat>& bat) { return bat == self || !bat.IsAlive(); });
}

void FakeBat::OnStart() {
  // One factor for both axes keeps the bat's proportions. Its size survives later turns, as
  // FaceDirection changes only the sign of x.
  const float s = engine::Random::Float(0.7f, 0.9f);
  engine::Transform& t = Transform();
  const engine::Vec3 scale = t.LocalScale();
  t.SetLocalScale(engine::Vec3(s, s, scale.z));
  Extensions::SetPositionZ(t, Z);
}

void FakeBat::OnFrame() { turnCooldown -= engine::Time::Delta(); }

void FakeBat::SendOut() {
  // A bat that is still waiting for the boss, already out or on its way home ignores the call.
  if (state != States::Dormant) return;
  // NotifyBossAwake can set Dormant while a flight home is still running; left alone, that routine
  // would later hide the bat that has just been sent out.
  StopRoutine(bringInRoutine_);
  sendOutRoutine_ = StartRoutine(SendOutRoutine());
}

void FakeBat::BringIn() {
  StopRoutine(sendOutRoutine_);
  // A second call restarts the flight home instead of doubling its speed.
  StopRoutine(bringInRoutine_);
  bringInRoutine_ = StartRoutine(BringInRoutine());
}

void FakeBat::FaceDirection(float sign, bool snap) {
  engine::Transform& t = Transform();
  const float current = t.LocalScale().x;
  const float x = std::fabs(current) * sign;
  // Already facing that way: scale 0.8 with sign 1 stays 0.8, so neither the clip nor the
  // cool-down restarts. With sign -1 it becomes -0.8 and the turn goes ahead.
  if (engine::Math::NearlyEqual(x, current)) return;
  if (!snap) {
    if (turnCooldown > 0.0f) return;
    if (required_.Check(spriteAnimator.IsAlive(), *this, "spriteAnimator")) {
      spriteAnimator->PlayFromFrame("Bat TurnToFly", 0);
    }
    // Limits animated turns to one per half second, so a velocity wavering around zero does not
    // flip the bat back and forth.
    turnCooldown = 0.5f;
  }
  Extensions::SetScaleX(t, x);
}

void FakeBat::Accelerate(engine::Vec2 acceleration, engine::Vec2 limit) {
  // With a 0.02 s physics step, a 0.01 s frame adds half the acceleration, so the gain per second
  // does not depend on the frame rate.
  engine::Vec2 v = Velocity() + acceleration * (engine::Time::Delta() / engine::Time::FixedDelta());
  v.x = engine::Math::Clamp(v.x, -limit.x, limit.x);
  v.y = engine::Math::Clamp(v.y, -limit.y, limit.y);
  SetVelocity(v);
}

// Zero horizontal speed counts as facing left.
void FakeBat::FaceVelocity() { FaceDirection(Velocity().x > 0.0f ? 1.0f : -1.0f, false); }

engine::Routine FakeBat::SendOutRoutine() {
  state = States::Out;
  engine::Transform& t = Transform();
  if (const engine::Transform* from = zavir.Get(); required_.Check(from != nullptr, *this, "zavir")) {
    const engine::Vec3 p = from->Position();
    t.SetPosition(engine::Vec3(p.x, p.y, Z));
  }
  SetShown(true);
  if (required_.Check(spriteAnimator.IsAlive(), *this, "spriteAnimator")) spriteAnimator->Play("Bat Fly");

  // -1 means a random direction. Otherwise 0 pushes right, 1 up, 2 left and 3 down, chosen below
  // to turn a bat back into the arena.
  int selected = -1;
  for (;;) {
    // Burst: a push along one of the four directions, keeping some of the speed on its axis.
    const int d = selected >= 0 ? selected : engine::Random::Int(0, 4);
    engine::Vec2 acceleration;
    engine::Vec2 v = Velocity();
    switch (d) {
      case 0:
        acceleration.x = engine::Random::Float(3.0f, 5.0f);
        acceleration.y = -engine::Random::Float(0.5f, 2.0f);
        v.x *= 0.5f;
        break;
      case 1:
        acceleration.x = -engine::Random::Float(1.0f, 4.0f);
        acceleration.y = engine::Random::Float(2.0f, 3.0f);
        v.y *= 0.3f;
        break;
      case 2:
        acceleration.x = engine::Random::Float(-5.0f, -3.0f);
        acceleration.y = -engine::Random::Float(0.5f, 2.0f);
        v.x *= 0.5f;
        break;
      default:
        acceleration.x = -engine::Random::Float(1.0f, 4.0f);
        acceleration.y = engine::Random::Float(-3.0f, -2.0f);
        v.y *= 0.3f;
        break;
    }
    SetVelocity(v);
    // Halved before the wander limit is derived from it: a drawn push of 4 becomes 2 and allows a
    // speed of 20, while 1 becomes 0.5 and allows 5. The burst itself uses the fixed limit of 15
    // by 10.
    acceleration *= 0.5f;
    const engine::Vec2 maxSpeed(std::fabs(acceleration.x) * 10.0f, std::fabs(acceleration.y) * 10.0f);
    float timer = 0.2f;
    while (timer > 0.0f) {
      FaceVelocity();
      Accelerate(acceleration, engine::Vec2(15.0f, 10.0f));
      co_await engine::NextFrame{};
      timer -= engine::Time::Delta();
    }

    // Wander until the time runs out or the bat leaves the arena box.
    selected = -1;
    timer = engine::Random::Float(0.5f, 1.5f);
    while (timer > 0.0f) {
      FaceVelocity();
      Accelerate(acceleration, maxSpeed);
      const engine::Vec3 p = t.Position();
      // Horizontal exits are tested first, so a bat past a corner is turned back sideways. At x =
      // 72, left of 73, the next burst goes right.
      if (p.x < ArenaMinX) {
        selected = 0;
      } else if (p.x > ArenaMaxX) {
        selected = 2;
      } else if (p.y < ArenaMinY) {
        selected = 1;
      } else if (p.y > ArenaMaxY) {
        selected = 3;
      }
      // Leaves before the wait, so the corrective burst starts in this same frame.
      if (selected >= 0) break;
      co_await engine::NextFrame{};
      timer -= engine::Time::Delta();
    }
  }
}

engine::Routine FakeBat::BringInRoutine() {
  state = States::In;
  engine::Transform& t = Transform();
  const engine::Transform* target = zavir.Get();
  // Without the point there is nowhere to fly: the bat ends where it is.
  if (required_.Check(target != nullptr, *this, "zavir")) {
    FaceDirection(target->Position().x > t.Position().x ? 1.0f : -1.0f, true);
  }
  // The flight home sets the position itself; leftover velocity would keep pulling the bat off
  // that path.
  SetVelocity(engine::Vec2(0.0f, 0.0f));
  for (;;) {
    // Looked up again after each wait, since the point may have moved or been destroyed in the
    // meantime.
    target = zavir.Get();
    if (target == nullptr) break;
    const engine::Vec2 goal(target->Position());
    // 25 units per second: a 0.02 s frame covers half a unit.
    const engine::Vec2 next = engine::Vec2::MoveTowards(engine::Vec2(t.Position()), goal, 25.0f * engine::Time::Delta());
    Extensions::SetPosition2D(t, next);
    if (engine::Vec2::Distance(next, goal) < engine::Math::Epsilon) break;
    co_await engine::NextFrame{};
  }
  SpriteAnimator* animator = spriteAnimator.Get();
  if (required_.Check(animator != nullptr, *this, "spriteAnimator")) {
    animator->Play("Bat End");
    while (true) {
      // The animator can vanish during a wait too, so the pointer is not carried from one frame to
      // the next.
      animator = spriteAnimator.Get();
      if (animator == nullptr) break;
      const SpriteAnimationClip* clip = animator->CurrentClip();
      // A missing clip counts as zero length, so the routine goes on to hide the bat instead of
      // waiting for an end that never comes.
      const float duration = clip != nullptr ? clip->Duration() : 0.0f;
      if (animator->ClipTimeSeconds() >= duration - engine::Math::Epsilon) break;
      co_await engine::NextFrame{};
    }
  }
  SetShown(false);
  // Parks the hidden bat far below the arena's lower edge at 8. Dormant comes last, so a flight
  // home normally refuses SendOut until the bat is out of sight.
  Extensions::SetPositionY(t, -50.0f);
  state = States::Dormant;
}

engine::Vec2 FakeBat::Velocity() const {
  const engine::Body2D* b = body.Get();
  return b != nullptr ? b->Velocity() : engine::Vec2();
}

void FakeBat::SetVelocity(engine::Vec2 value) {
  if (required_.Check(body.IsAlive(), *this, "body")) body->SetVelocity(value);
}

void FakeBat::SetShown(bool shown) {
  if (required_.Check(meshRenderer.IsAlive(), *this, "meshRenderer")) meshRenderer->SetEnabled(shown);
}
