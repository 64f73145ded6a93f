/*
 * Spawns instances of a template object, from a pool or as fresh copies, and places, throws,
 * scales or signals them. The burst actions work in OnEnter and finish at once; the stream actions
 * add up frame time in OnFrame and spawn when an interval has passed, without finishing
 * themselves. The SpawnerAction family shares one path: base position, count, then for each
 * instance make, spread, launch and any extra step. That order also fixes the order of the random
 * draws. The single-instance actions at the end derive from engine::Action, borrow only
 * BasePosition, and choose a rotation instead of a velocity.
 */
#include "actions/presentation/SpawnActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPoolExtensions.h"
#include "presentation/SpriteFlash.h"

// Registered without a factory because it is only the common base that the spawner entries below
// name as their parent.
REFLECT_ACTION(SpawnerAction, engine::RigidBodyAction) { REFLECT_NO_FACTORY(); }

// Field lists shared by the registrations below. A class that uses one must declare every member
// it names, and the last entry has no semicolon because the place of use supplies it.
#define SPAWNER_PLACEMENT()     \
  REFLECT_FIELD(gameObject);    \
  REFLECT_FIELD(spawnPoint);    \
  REFLECT_FIELD(position)
#define SPAWNER_COUNT()       \
  REFLECT_FIELD(spawnMin);    \
  REFLECT_FIELD(spawnMax)
#define SPAWNER_SPEED_ANGLE() \
  REFLECT_FIELD(speedMin);    \
  REFLECT_FIELD(speedMax);    \
  REFLECT_FIELD(angleMin);    \
  REFLECT_FIELD(angleMax)
#define SPAWNER_AXIS_SPEED()  \
  REFLECT_FIELD(speedMinX);   \
  REFLECT_FIELD(speedMaxX);   \
  REFLECT_FIELD(speedMinY);   \
  REFLECT_FIELD(speedMaxY)
#define SPAWNER_SPREAD_XY()       \
  REFLECT_FIELD(originVariationX); \
  REFLECT_FIELD(originVariationY)

REFLECT_ACTION(FlingObjectsFromGlobalPool, SpawnerAction) {
  SPAWNER_PLACEMENT();
  SPAWNER_COUNT();
  SPAWNER_SPEED_ANGLE();
  SPAWNER_SPREAD_XY();
  REFLECT_FIELD(FSM);
  REFLECT_FIELD(FSMEvent);
}
// The running timer is left out of the registered fields here and in the other stream actions;
// only the interval, frequency, is listed.
REFLECT_ACTION(FlingObjectsFromGlobalPoolTime, SpawnerAction) {
  SPAWNER_PLACEMENT();
  REFLECT_FIELD(frequency);
  SPAWNER_COUNT();
  SPAWNER_SPEED_ANGLE();
  SPAWNER_SPREAD_XY();
}
REFLECT_ACTION(FlingObjectsFromGlobalPoolVel, SpawnerAction) {
  SPAWNER_PLACEMENT();
  SPAWNER_COUNT();
  SPAWNER_AXIS_SPEED();
  SPAWNER_SPREAD_XY();
}
REFLECT_ACTION(FlingFlashingGeo, SpawnerAction) {
  SPAWNER_PLACEMENT();
  SPAWNER_COUNT();
  SPAWNER_SPEED_ANGLE();
  SPAWNER_SPREAD_XY();
}
REFLECT_ACTION(SpawnRandomObjects, SpawnerAction) {
  SPAWNER_PLACEMENT();
  SPAWNER_COUNT();
  SPAWNER_SPEED_ANGLE();
  REFLECT_FIELD(originVariation);
}
REFLECT_ACTION(SpawnRandomObjectsV2, SpawnerAction) {
  SPAWNER_PLACEMENT();
  SPAWNER_COUNT();
  SPAWNER_SPEED_ANGLE();
  SPAWNER_SPREAD_XY();
}
REFLECT_ACTION(SpawnRandomObjectsVelocity, SpawnerAction) {
  SPAWNER_PLACEMENT();
  SPAWNER_COUNT();
  SPAWNER_AXIS_SPEED();
  SPAWNER_SPREAD_XY();
}
REFLECT_ACTION(SpawnRandomObjectsOverTime, SpawnerAction) {
  SPAWNER_PLACEMENT();
  REFLECT_FIELD(frequency);
  SPAWNER_COUNT();
  SPAWNER_SPEED_ANGLE();
  REFLECT_FIELD(originVariation);
}
REFLECT_ACTION(SpawnRandomObjectsOverTimeV2, SpawnerAction) {
  SPAWNER_PLACEMENT();
  REFLECT_FIELD(frequency);
  SPAWNER_COUNT();
  SPAWNER_SPEED_ANGLE();
  SPAWNER_SPREAD_XY();
  REFLECT_FIELD(scaleMin);
  REFLECT_FIELD(scaleMax);
}
// From here on the parent is engine::Action, so these entries have no launch or spread fields.
REFLECT_ACTION(SpawnObjectFromGlobalPool, engine::Action) {
  SPAWNER_PLACEMENT();
  REFLECT_FIELD(rotation);
  REFLECT_FIELD(storeObject);
}
REFLECT_ACTION(SpawnObjectFromGlobalPoolOverTime, engine::Action) {
  SPAWNER_PLACEMENT();
  REFLECT_FIELD(rotation);
  REFLECT_FIELD(frequency);
}
REFLECT_ACTION(SpawnObjectFromGlobalPoolOverTimeV2, engine::Action) {
  SPAWNER_PLACEMENT();
  REFLECT_FIELD(rotation);
  REFLECT_FIELD(frequency);
  REFLECT_FIELD(scaleMin);
  REFLECT_FIELD(scaleMax);
}

#undef SPAWNER_PLACEMENT
#undef SPAWNER_COUNT
#undef SPAWNER_SPEED_ANGLE
#undef SPAWNER_AXIS_SPEED
#undef SPAWNER_SPREAD_XY

using engine::FloatParam;
using engine::IntParam;
using engine::ObjectParam;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec3Param;

namespace {

// Spread, speed, angle and count parameters start empty; position and machine names none.
template <class A>
void ResetPlacement(A& a) {
  a.gameObject = ObjectParam();
  a.spawnPoint = ObjectParam();
  // None, unlike a zero vector held as a value, makes BasePosition treat the offset as not given.
  a.position = Vec3Param::None();
}
template <class A>
void ResetSpeedAngle(A& a) {
  a.speedMin = FloatParam();
  a.speedMax = FloatParam();
  a.angleMin = FloatParam();
  a.angleMax = FloatParam();
}
template <class A>
void ResetAxisSpeed(A& a) {
  a.speedMinX = FloatParam();
  a.speedMaxX = FloatParam();
  a.speedMinY = FloatParam();
  a.speedMaxY = FloatParam();
}
template <class A>
void ResetCountAndSpreadXY(A& a) {
  a.spawnMin = IntParam();
  a.spawnMax = IntParam();
  a.originVariationX = FloatParam();
  a.originVariationY = FloatParam();
}

// Rotation of the single-instance spawners.
engine::Quat SingleRotation(const ObjectParam& spawnPoint, const Vec3Param& rotation) {
  // The first source that exists wins, and they are not added up: with a rotation of (0, 0, 90)
  // and a spawn point turned by 45 degrees, the instance gets 90. This differs from BasePosition,
  // where the offset is added to the spawn point.
  if (!rotation.IsNone() && !rotation.IsAbsent()) return engine::Quat::Euler(rotation.Value());
  if (SceneObject* point = spawnPoint.Get()) return engine::Quat::Euler(point->Transform().Euler());
  return engine::Quat::Euler(Vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared steps

Vec3 SpawnerAction::BasePosition(const ObjectParam& spawnPoint, const Vec3Param& position) {
  // With a spawn point at (10, 5, 0) and an offset of (0, 2, 0) the result is (10, 7, 0); without
  // the spawn point the same offset is taken as a world position, (0, 2, 0).
  const bool hasOffset = !position.IsNone() && !position.IsAbsent();
  if (SceneObject* point = spawnPoint.Get()) {
    Vec3 base = point->Transform().Position();
    if (hasOffset) base = base + position.Value();
    return base;
  }
  return hasOffset ? position.Value() : Vec3();
}

int SpawnerAction::DrawCount(const IntParam& min, const IntParam& max) {
  // For 2 and 4 the draw is Int(2, 5), giving 2, 3 or 4. Reversed ends such as 5 and 3 give 5
  // without a draw.
  const int lo = min.Value();
  const int hi = max.Value();
  // Both ends included; the integer draw excludes its upper bound. Equal ends still draw, so
  // the draw order does not depend on the tuning.
  const int n = hi < lo ? lo : engine::Random::Int(lo, hi + 1);
  // A range may reach below zero: with -2 and 1, the draws -2, -1 and 0 all mean that nothing is
  // spawned.
  return std::max(0, n);
}

SceneObject* SpawnerAction::Make(SceneObject& prefab, bool pooled, Vec3 at) {
  // The pool hands back a pointer, which the pooled callers test for null. Instantiate returns a
  // reference, so the copying callers use the result without a test.
  if (pooled) return ObjectPoolExtensions::Spawn(&prefab, at, engine::Quat::Identity());
  return &engine::Instantiate(prefab, nullptr, at, engine::Quat::Identity());
}

void SpawnerAction::SpreadXY(SceneObject& o, const FloatParam& x, const FloatParam& y) {
  // Starts from the instance's own position, not the base passed to Make, and leaves z alone. A
  // spread of 1.5 moves an axis by something between -1.5 and 1.5.
  Vec3 p = o.Transform().Position();
  if (Present(x)) {
    p.x += engine::Random::Float(-x.Value(), x.Value());
    originAdjusted = true;
  }
  if (Present(y)) {
    p.y += engine::Random::Float(-y.Value(), y.Value());
    originAdjusted = true;
  }
  // originAdjusted is not cleared here, so after one spread later calls write the position even if
  // neither axis is present. Until then, a call with no spread leaves the transform untouched.
  if (Present(y) || originAdjusted) o.Transform().SetPosition(p);
}

void SpawnerAction::SpreadOne(SceneObject& o, const FloatParam& v) {
  // An unused spread returns before drawing, so it takes nothing from the random sequence. A value
  // of 2 scatters instances over a square from -2 to 2 on both axes, not over a circle.
  if (!Present(v)) return;
  Vec3 p = o.Transform().Position();
  p.x += engine::Random::Float(-v.Value(), v.Value());
  p.y += engine::Random::Float(-v.Value(), v.Value());
  o.Transform().SetPosition(p);
}

Vec2 SpawnerAction::DrawVelocity(const FloatParam& speedMin, const FloatParam& speedMax, const FloatParam& angleMin,
                                 const FloatParam& angleMax) {
  // Speed is drawn before the angle; swapping the two would change the results of a given random
  // sequence. The factor turns degrees into radians: speed 10 at 90 degrees gives about (0, 10),
  // and at 0 degrees (10, 0).
  const float speed = engine::Random::Float(speedMin.Value(), speedMax.Value());
  const float angle = engine::Random::Float(angleMin.Value(), angleMax.Value()) * 0.017453292f;
  vectorX = speed * std::cos(angle);
  vectorY = speed * std::sin(angle);
  return Vec2(vectorX, vectorY);
}

Vec2 SpawnerAction::DrawAxisVelocity(const FloatParam& minX, const FloatParam& maxX, const FloatParam& minY,
                                     const FloatParam& maxY) {
  // The axes are independent, so the speed and direction follow from the two draws instead of
  // being bounded themselves.
  vectorX = engine::Random::Float(minX.Value(), maxX.Value());
  vectorY = engine::Random::Float(minY.Value(), maxY.Value());
  return Vec2(vectorX, vectorY);
}

void SpawnerAction::Launch(SceneObject& o, Vec2 velocity) {
  // The cache must be refreshed before rb2d is read, as one action launches many instances in turn
  // and the velocity has to reach the body of this one. An instance without a body gets no
  // velocity.
  CacheRigidBody(&o);
  if (engine::Body2D* body = rb2d.Get()) body->SetVelocity(velocity);
}

void SpawnerAction::RandomScale(SceneObject& o, const FloatParam& scaleMin, const FloatParam& scaleMax) {
  if (!Present(scaleMin) || !Present(scaleMax)) return;
  // One draw serves all three axes, which keeps the instance's proportions uniform.
  const float f = engine::Random::Float(scaleMin.Value(), scaleMax.Value());
  // The factor replaces the local scale and does not multiply it: an instance at scale 2 becomes
  // 1.5 for a draw of 1.5, but stays at 2 for a draw of exactly 1.
  if (f != 1.0f) o.Transform().SetLocalScale(Vec3(f, f, f));
}

bool SpawnerAction::Tick(float& timer, const FloatParam& frequency) {
  // frequency is an interval in seconds, not a rate; zero or less fires on every call.
  timer += engine::Time::Delta();
  if (timer < frequency.Value()) return false;
  // The overshoot is dropped: with an interval of 0.5 and frames of 0.2, it fires on the third
  // frame at 0.6 and restarts from 0, not 0.1. A long frame therefore yields one burst, however
  // many intervals it spans.
  timer = 0.0f;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Pooled flingers

void FlingObjectsFromGlobalPool::Reset() {
  ResetPlacement(*this);
  ResetCountAndSpreadXY(*this);
  ResetSpeedAngle(*this);
  // With no machine name, OnEnter skips the lookup and sends no event.
  FSM = engine::StringParam::None();
  FSMEvent = engine::StringParam::None();
}

void FlingObjectsFromGlobalPool::OnEnter() {
  if (SceneObject* prefab = gameObject.Get()) {
    // Base and count are settled once per burst, so all instances start from the same point and
    // differ only by their spread.
    const Vec3 base = BasePosition(spawnPoint, position);
    const int n = DrawCount(spawnMin, spawnMax);
    for (int i = 0; i < n; ++i) {
      SceneObject* o = Make(*prefab, true, base);
      // A null from the pool costs one instance of the count; the loop goes on without spread or
      // velocity draws for it.
      if (o == nullptr) continue;
      SpreadXY(*o, originVariationX, originVariationY);
      Launch(*o, DrawVelocity(speedMin, speedMax, angleMin, angleMax));
      // Sent last, so the receiving machine finds its object already placed and launched. An
      // instance without a machine of that name is still thrown.
      if (!FSM.IsNone() && !FSM.IsAbsent()) {
        if (engine::Machine* machine = FSMUtility::LocateFSM(o, FSM.Value())) machine->SendEvent(FSMEvent.Value());
      }
    }
  }
  // Reached without a template too, so an empty gameObject does not hold the action open.
  Finish();
}

void FlingObjectsFromGlobalPoolTime::Reset() {
  ResetPlacement(*this);
  frequency = FloatParam();
  ResetCountAndSpreadXY(*this);
  ResetSpeedAngle(*this);
}

void FlingObjectsFromGlobalPoolTime::OnFrame() {
  // There is no burst on entry: the first comes once the timer reaches the interval. The timer
  // restarts before the template is checked, so an empty gameObject uses up that interval.
  if (!Tick(timer, frequency)) return;
  SceneObject* prefab = gameObject.Get();
  if (prefab == nullptr) return;
  const Vec3 base = BasePosition(spawnPoint, position);
  const int n = DrawCount(spawnMin, spawnMax);
  for (int i = 0; i < n; ++i) {
    SceneObject* o = Make(*prefab, true, base);
    if (o == nullptr) continue;
    SpreadXY(*o, originVariationX, originVariationY);
    Launch(*o, DrawVelocity(speedMin, speedMax, angleMin, angleMax));
  }
}

void FlingObjectsFromGlobalPoolVel::Reset() {
  ResetPlacement(*this);
  ResetCountAndSpreadXY(*this);
  ResetAxisSpeed(*this);
}

void FlingObjectsFromGlobalPoolVel::OnEnter() {
  if (SceneObject* prefab = gameObject.Get()) {
    const Vec3 base = BasePosition(spawnPoint, position);
    const int n = DrawCount(spawnMin, spawnMax);
    for (int i = 0; i < n; ++i) {
      SceneObject* o = Make(*prefab, true, base);
      if (o == nullptr) continue;
      SpreadXY(*o, originVariationX, originVariationY);
      // Same burst as FlingObjectsFromGlobalPool, but with a range per axis instead of speed and
      // angle, and with no event.
      Launch(*o, DrawAxisVelocity(speedMinX, speedMaxX, speedMinY, speedMaxY));
    }
  }
  Finish();
}

void FlingFlashingGeo::Reset() {
  ResetPlacement(*this);
  ResetCountAndSpreadXY(*this);
  ResetSpeedAngle(*this);
}

void FlingFlashingGeo::OnEnter() {
  if (SceneObject* prefab = gameObject.Get()) {
    const Vec3 base = BasePosition(spawnPoint, position);
    const int n = DrawCount(spawnMin, spawnMax);
    for (int i = 0; i < n; ++i) {
      SceneObject* o = Make(*prefab, true, base);
      if (o == nullptr) continue;
      SpreadXY(*o, originVariationX, originVariationY);
      Launch(*o, DrawVelocity(speedMin, speedMax, angleMin, angleMax));
      // The flash is optional: an instance without a SpriteFlash is thrown all the same.
      if (SpriteFlash* flash = o->Get<SpriteFlash>()) flash->GeoFlash();
    }
  }
  Finish();
}

// ---------------------------------------------------------------------------------------------
// Copying spawners

void SpawnRandomObjects::Reset() {
  ResetPlacement(*this);
  spawnMin = IntParam();
  spawnMax = IntParam();
  ResetSpeedAngle(*this);
  originVariation = FloatParam();
}

void SpawnRandomObjects::OnEnter() {
  if (SceneObject* prefab = gameObject.Get()) {
    const Vec3 base = BasePosition(spawnPoint, position);
    const int n = DrawCount(spawnMin, spawnMax);
    for (int i = 0; i < n; ++i) {
      SceneObject* o = Make(*prefab, false, base);
      // One spread value covers both axes here, and originAdjusted plays no part.
      SpreadOne(*o, originVariation);
      Launch(*o, DrawVelocity(speedMin, speedMax, angleMin, angleMax));
    }
  }
  Finish();
}

void SpawnRandomObjectsV2::Reset() {
  ResetPlacement(*this);
  ResetCountAndSpreadXY(*this);
  ResetSpeedAngle(*this);
}

void SpawnRandomObjectsV2::OnEnter() {
  if (SceneObject* prefab = gameObject.Get()) {
    const Vec3 base = BasePosition(spawnPoint, position);
    const int n = DrawCount(spawnMin, spawnMax);
    for (int i = 0; i < n; ++i) {
      // Fresh copies that nothing here keeps hold of or destroys.
      SceneObject* o = Make(*prefab, false, base);
      SpreadXY(*o, originVariationX, originVariationY);
      Launch(*o, DrawVelocity(speedMin, speedMax, angleMin, angleMax));
    }
  }
  Finish();
}

void SpawnRandomObjectsVelocity::Reset() {
  ResetPlacement(*this);
  ResetCountAndSpreadXY(*this);
  ResetAxisSpeed(*this);
}

void SpawnRandomObjectsVelocity::OnEnter() {
  if (SceneObject* prefab = gameObject.Get()) {
    const Vec3 base = BasePosition(spawnPoint, position);
    const int n = DrawCount(spawnMin, spawnMax);
    for (int i = 0; i < n; ++i) {
      SceneObject* o = Make(*prefab, false, base);
      SpreadXY(*o, originVariationX, originVariationY);
      Launch(*o, DrawAxisVelocity(speedMinX, speedMaxX, speedMinY, speedMaxY));
    }
  }
  Finish();
}

void SpawnRandomObjectsOverTime::Reset() {
  ResetPlacement(*this);
  frequency = FloatParam();
  spawnMin = IntParam();
  spawnMax = IntParam();
  ResetSpeedAngle(*this);
  originVariation = FloatParam();
}

void SpawnRandomObjectsOverTime::OnFrame() {
  // Stays active after a burst, as nothing here calls Finish; each full interval draws a new
  // count.
  if (!Tick(timer, frequency)) return;
  SceneObject* prefab = gameObject.Get();
  if (prefab == nullptr) return;
  const Vec3 base = BasePosition(spawnPoint, position);
  const int n = DrawCount(spawnMin, spawnMax);
  for (int i = 0; i < n; ++i) {
    SceneObject* o = Make(*prefab, false, base);
    SpreadOne(*o, originVariation);
    Launch(*o, DrawVelocity(speedMin, speedMax, angleMin, angleMax));
  }
}

void SpawnRandomObjectsOverTimeV2::Reset() {
  ResetPlacement(*this);
  frequency = FloatParam();
  ResetCountAndSpreadXY(*this);
  ResetSpeedAngle(*this);
  // Both ends at 1 leave the copy's own scale alone, because RandomScale does not write a factor
  // of 1.
  scaleMin = FloatParam(1.0f);
  scaleMax = FloatParam(1.0f);
}

void SpawnRandomObjectsOverTimeV2::OnFrame() {
  if (!Tick(timer, frequency)) return;
  SceneObject* prefab = gameObject.Get();
  if (prefab == nullptr) return;
  const Vec3 base = BasePosition(spawnPoint, position);
  const int n = DrawCount(spawnMin, spawnMax);
  for (int i = 0; i < n; ++i) {
    SceneObject* o = Make(*prefab, false, base);
    SpreadXY(*o, originVariationX, originVariationY);
    // Launched only when the copy has a body: no warning for effects without one.
    if (o->Get<engine::Body2D>() != nullptr) Launch(*o, DrawVelocity(speedMin, speedMax, angleMin, angleMax));
    // Outside the body check, so copies without a body are scaled too; for them the velocity draws
    // are skipped and this draw follows the spread directly.
    RandomScale(*o, scaleMin, scaleMax);
  }
}

// ---------------------------------------------------------------------------------------------
// Single pooled instances

void SpawnObjectFromGlobalPool::Reset() {
  ResetPlacement(*this);
  rotation = Vec3Param::None();
  storeObject = ObjectParam();
}

void SpawnObjectFromGlobalPool::OnEnter() {
  if (SceneObject* prefab = gameObject.Get()) {
    // BasePosition is public and static, which lets this action use it without deriving from
    // SpawnerAction.
    SceneObject* o = ObjectPoolExtensions::Spawn(prefab, SpawnerAction::BasePosition(spawnPoint, position),
                                                 SingleRotation(spawnPoint, rotation));
    // Stores whatever the pool returned, with no null check. Without a template this line is not
    // reached and storeObject keeps its earlier value.
    storeObject.SetValue(engine::Ref<SceneObject>(o));
  }
  Finish();
}

void SpawnObjectFromGlobalPoolOverTime::Reset() {
  ResetPlacement(*this);
  rotation = Vec3Param::None();
  frequency = FloatParam();
}

void SpawnObjectFromGlobalPoolOverTime::OnFrame() {
  // Same steps as SpawnerAction::Tick, which is protected and so out of reach for this class.
  timer += engine::Time::Delta();
  if (timer < frequency.Value()) return;
  timer = 0.0f;
  // The position and rotation are read anew at each spawn, so the stream follows a moving or
  // turning spawn point.
  if (SceneObject* prefab = gameObject.Get()) {
    ObjectPoolExtensions::Spawn(prefab, SpawnerAction::BasePosition(spawnPoint, position),
                                SingleRotation(spawnPoint, rotation));
  }
}

void SpawnObjectFromGlobalPoolOverTimeV2::Reset() {
  ResetPlacement(*this);
  rotation = Vec3Param::None();
  frequency = FloatParam();
  scaleMin = FloatParam(1.0f);
  scaleMax = FloatParam(1.0f);
}

void SpawnObjectFromGlobalPoolOverTimeV2::OnFrame() {
  timer += engine::Time::Delta();
  if (timer < frequency.Value()) return;
  timer = 0.0f;
  SceneObject* prefab = gameObject.Get();
  if (prefab == nullptr) return;
  SceneObject* o = ObjectPoolExtensions::Spawn(prefab, SpawnerAction::BasePosition(spawnPoint, position),
                                               SingleRotation(spawnPoint, rotation));
  if (o == nullptr) return;
  // Repeats the tests of Present and RandomScale, which are protected in SpawnerAction; if the
  // scale rule changes there, this copy has to change with it.
  const bool both = !scaleMin.IsAbsent() && !scaleMin.IsNone() && !scaleMax.IsAbsent() && !scaleMax.IsNone();
  if (!both) return;
  const float f = engine::Random::Float(scaleMin.Value(), scaleMax.Value());
  if (f != 1.0f) o->Transform().SetLocalScale(Vec3(f, f, f));
}
