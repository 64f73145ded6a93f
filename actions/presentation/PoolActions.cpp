/*
 * Actions that launch, hand out, create or recycle scene objects, each finishing on entry. The
 * flinging and spawning ones draw counts and velocities between their min and max params with the
 * helpers of SpawnerAction. CreatePoolObjects can fill a parent with children, and the two
 * SpawnFromPool actions pick from such children at random and detach them, so the child list
 * itself records what is left. CreateObjectPreInst and CreateUIMsgGetItem make a copy in OnWake
 * for OnEnter to use, and OnEnter makes one on the spot when none is waiting.
 */
#include "actions/presentation/PoolActions.h"

#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/scene/Instantiate.h"
#include "foundation/EventRegister.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPoolExtensions.h"

REFLECT_ACTION(FlingObject, SpawnerAction) {
  REFLECT_FIELD(flungObject);
  REFLECT_FIELD(speedMin);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(angleMin);
  REFLECT_FIELD(angleMax);
}
REFLECT_ACTION(FlingObjects, SpawnerAction) {
  REFLECT_FIELD(containerObject);
  REFLECT_FIELD(adjustPosition);
  REFLECT_FIELD(randomisePosition);
  REFLECT_FIELD(speedMin);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(angleMin);
  REFLECT_FIELD(angleMax);
}
REFLECT_ACTION(SpawnFromPool, SpawnerAction) {
  REFLECT_FIELD(pool);
  REFLECT_FIELD(adjustPosition);
  REFLECT_FIELD(spawnMin);
  REFLECT_FIELD(spawnMax);
  REFLECT_FIELD(speedMin);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(angleMin);
  REFLECT_FIELD(angleMax);
}
REFLECT_ACTION(SpawnFromPoolV2, SpawnerAction) {
  REFLECT_FIELD(pool);
  REFLECT_FIELD(setPosition);
  REFLECT_FIELD(spawnMin);
  REFLECT_FIELD(spawnMax);
  REFLECT_FIELD(speedMin);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(angleMin);
  REFLECT_FIELD(angleMax);
  REFLECT_FIELD(FSM);
  REFLECT_FIELD(FSMEvent);
}
REFLECT_ACTION(CreatePoolObjects, SpawnerAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(pool);
  REFLECT_FIELD(position);
  REFLECT_FIELD(amount);
  REFLECT_FIELD(originVariationX);
  REFLECT_FIELD(originVariationY);
  REFLECT_FIELD(deactivate);
}
REFLECT_ACTION(CreatePool, engine::Action) {}
REFLECT_ACTION(RecycleSelf, engine::Action) {}
REFLECT_ACTION(CreateObjectPreInst, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(spawnPoint);
  REFLECT_FIELD(position);
  REFLECT_FIELD(rotation);
  REFLECT_FIELD(storeObject);
  REFLECT_FIELD(networkInstantiate);
  REFLECT_FIELD(networkGroup);
}
REFLECT_ACTION(CreateUIMsgGetItem, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(storeObject);
  REFLECT_FIELD(sprite);
}

using engine::FloatParam;
using engine::IntParam;
using engine::ObjectParam;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using engine::Vec3Param;

namespace {

// A template because each action declares these four fields itself. An action that uses it must
// keep the exact names and leave them accessible.
template <class A>
void PoolResetSpeedAngle(A& a) {
  a.speedMin = FloatParam();
  a.speedMax = FloatParam();
  a.angleMin = FloatParam();
  a.angleMax = FloatParam();
}

// Tells a vector that was given, even a zero one, from one left out. Reset leaves the optional
// positions and rotations at None(), so that they are skipped rather than applied as zero.
bool Set(const Vec3Param& p) { return !p.IsAbsent() && !p.IsNone(); }

// Sends `event` to the instance's machine named `fsm`, when the name is set and it has one.
void Notify(SceneObject& o, const engine::StringParam& fsm, const engine::StringParam& event) {
  if (fsm.IsNone() || fsm.IsAbsent()) return;
  if (engine::Machine* machine = FSMUtility::LocateFSM(&o, fsm.Value())) machine->SendEvent(event.Value());
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void FlingObject::Reset() {
  flungObject = engine::OwnerObject();
  PoolResetSpeedAngle(*this);
}

void FlingObject::OnEnter() {
  if (SceneObject* o = flungObject.Resolve(*this)) Launch(*o, DrawVelocity(speedMin, speedMax, angleMin, angleMax));
  Finish();
}

void FlingObjects::Reset() {
  containerObject = ObjectParam();
  adjustPosition = Vec3Param::None();
  randomisePosition = engine::BoolParam(false);
  PoolResetSpeedAngle(*this);
}

void FlingObjects::OnEnter() {
  if (SceneObject* container = containerObject.Get()) {
    engine::Transform& parent = container->Transform();
    for (int i = 0; i < parent.ChildCount(); ++i) {
      SceneObject& child = parent.Child(i)->Object();
      // Must come before rb2d is read, so that the body belongs to this child and not to the one
      // before. With rb2d empty no velocity is drawn, but the position step below still applies.
      CacheRigidBody(&child);
      if (engine::Body2D* body = rb2d.Get()) body->SetVelocity(DrawVelocity(speedMin, speedMax, angleMin, angleMax));
      if (!Set(adjustPosition)) continue;
      const Vec3 adjust = adjustPosition.Value();
      Vec3 p = child.Transform().Position();
      if (randomisePosition.Value()) {
        // An offset of (2, 1, 0) moves the child by -2 to 2 on x and -1 to 1 on y, drawn
        // separately per child. z is left alone here, while the plain branch adds all three axes.
        p.x += engine::Random::Float(-adjust.x, adjust.x);
        p.y += engine::Random::Float(-adjust.y, adjust.y);
      } else {
        p = p + adjust;
      }
      child.Transform().SetPosition(p);
    }
  }
  Finish();
}

// ---------------------------------------------------------------------------------------------

void SpawnFromPool::Reset() {
  pool = ObjectParam();
  adjustPosition = Vec3Param::None();
  spawnMin = IntParam();
  spawnMax = IntParam();
  PoolResetSpeedAngle(*this);
}

void SpawnFromPool::OnEnter() {
  if (SceneObject* source = pool.Get()) {
    const int n = DrawCount(spawnMin, spawnMax);
    for (int i = 0; i < n; ++i) {
      engine::Transform& parent = source->Transform();
      // Each round removes one child, so the pool can run out before n is reached: drawing 5 from
      // a pool of 3 hands out 3 and stops. The count is read again each round for the same reason.
      if (parent.ChildCount() == 0) break;
      // Relies on Random::Int leaving out its upper bound: with 4 children the valid indices are 0
      // to 3.
      SceneObject& item = parent.Child(engine::Random::Int(0, parent.ChildCount()))->Object();
      item.SetActive(true);
      Launch(item, DrawVelocity(speedMin, speedMax, angleMin, angleMax));
      // The offset is added to the place where this item waited, so items that waited apart stay
      // apart. SpawnFromPoolV2 instead puts its items on one given point.
      if (Set(adjustPosition)) item.Transform().SetPosition(item.Transform().Position() + adjustPosition.Value());
      // Detached, so that the next pick cannot hand it out again.
      item.Transform().SetParent(nullptr);
    }
  }
  Finish();
}

void SpawnFromPoolV2::Reset() {
  pool = ObjectParam();
  setPosition = Vec3Param::None();
  spawnMin = IntParam();
  spawnMax = IntParam();
  PoolResetSpeedAngle(*this);
  FSM = engine::StringParam::None();
  FSMEvent = engine::StringParam::None();
}

// Same picking loop as SpawnFromPool, with the random child, the stop on an empty pool and the
// final detaching, plus an event and an absolute position.
void SpawnFromPoolV2::OnEnter() {
  if (SceneObject* source = pool.Get()) {
    const int n = DrawCount(spawnMin, spawnMax);
    for (int i = 0; i < n; ++i) {
      engine::Transform& parent = source->Transform();
      if (parent.ChildCount() == 0) break;
      SceneObject& item = parent.Child(engine::Random::Int(0, parent.ChildCount()))->Object();
      item.SetActive(true);
      Launch(item, DrawVelocity(speedMin, speedMax, angleMin, angleMax));
      // Sent after activation and launch but before the position is set, so a handler that runs
      // inside SendEvent still finds the item where it waited in the pool.
      Notify(item, FSM, FSMEvent);
      if (Set(setPosition)) item.Transform().SetPosition(setPosition.Value());
      item.Transform().SetParent(nullptr);
    }
  }
  Finish();
}

// ---------------------------------------------------------------------------------------------

void CreatePoolObjects::Reset() {
  gameObject = ObjectParam();
  pool = ObjectParam();
  position = Vec3Param::None();
  amount = IntParam();
  originVariationX = FloatParam();
  originVariationY = FloatParam();
  deactivate = false;
}

void CreatePoolObjects::OnEnter() {
  SceneObject* prefab = gameObject.Get();
  SceneObject* parent = pool.Get();
  if (prefab != nullptr) {
    // `position` is an offset from the pool object when there is one, and otherwise counts from
    // Vec3(). A pool at (10, 5, 0) with a position of (1, 0, 0) gives a base of (11, 5, 0).
    Vec3 base = parent != nullptr ? parent->Transform().Position() : Vec3();
    if (Set(position)) base = base + position.Value();
    // An amount of 0 or less creates nothing.
    for (int i = 0; i < amount.Value(); ++i) {
      // The copy is made without a parent and spread around the base first; the pool object
      // becomes its parent only once it has its place.
      SceneObject& copy = engine::Instantiate(*prefab, nullptr, base, engine::Quat::Identity());
      SpreadXY(copy, originVariationX, originVariationY);
      if (parent != nullptr) copy.Transform().SetParent(&parent->Transform());
      // Copies switched off here suit the two SpawnFromPool actions, which activate whatever they
      // pick.
      if (deactivate) copy.SetActive(false);
    }
  }
  Finish();
}

// ---------------------------------------------------------------------------------------------

void CreatePool::OnEnter() {
  ObjectPoolExtensions::Recycle(&Owner());
  Finish();
}

void RecycleSelf::OnEnter() {
  ObjectPoolExtensions::Recycle(&Owner());
  Finish();
}

// ---------------------------------------------------------------------------------------------

void CreateObjectPreInst::Reset() {
  gameObject = ObjectParam();
  spawnPoint = ObjectParam();
  position = Vec3Param::None();
  rotation = Vec3Param::None();
  storeObject = ObjectParam();
  networkInstantiate = engine::BoolParam(false);
  networkGroup = IntParam(0);
}

// Makes the copy only if the template is already known at wake; otherwise the reference stays
// empty and OnEnter creates one. Its position and rotation are settled in OnEnter, as the spawn
// point may have moved by then.
void CreateObjectPreInst::OnWake() {
  if (SceneObject* prefab = gameObject.Get()) preInstantiated_ = Ref<SceneObject>(&engine::Instantiate(*prefab));
}

void CreateObjectPreInst::OnEnter() {
  // The template is required even when a copy is waiting: without it the copy is not placed and
  // storeObject keeps its old value.
  if (SceneObject* prefab = gameObject.Get()) {
    const Vec3 at = SpawnerAction::BasePosition(spawnPoint, position);
    engine::Quat turn = engine::Quat::Identity();
    // A given rotation replaces the spawn point's and is not added to it: 90 degrees with a point
    // turned by 45 gives 90. With neither, the copy is unrotated.
    if (Set(rotation)) {
      turn = engine::Quat::Euler(rotation.Value());
    } else if (SceneObject* point = spawnPoint.Get()) {
      turn = engine::Quat::Euler(point->Transform().Euler());
    }
    SceneObject* made = preInstantiated_.Get();
    if (made != nullptr) {
      made->Transform().SetPosition(at);
      made->Transform().SetRotation(turn);
      // Gives up the waiting copy, so the next entry makes its own. Kept, the reference would make
      // that entry move the object already handed out.
      preInstantiated_ = Ref<SceneObject>();
    } else {
      made = &engine::Instantiate(*prefab, nullptr, at, turn);
    }
    storeObject.SetValue(Ref<SceneObject>(made));
  }
  Finish();
}

// ---------------------------------------------------------------------------------------------

namespace {
constexpr const char* kGetItemMsgEnd = "GET ITEM MSG END";
}

void CreateUIMsgGetItem::Reset() {
  gameObject = ObjectParam();
  storeObject = ObjectParam();
  sprite = engine::AssetParam<engine::Sprite>::None();
}

// True once both a sprite and a child named "Icon" are found, whether or not that child has a
// SpriteDraw. OnWake stores the result so that OnEnter knows whether to try again.
bool CreateUIMsgGetItem::SetIcon(SceneObject& message) const {
  engine::Sprite* item = sprite.Get();
  if (item == nullptr) return false;
  engine::Transform* icon = message.Transform().FindChild("Icon");
  if (icon == nullptr) return false;
  if (auto* draw = icon->Object().Get<engine::SpriteDraw>()) draw->sprite = engine::Asset<engine::Sprite>(item);
  return true;
}

void CreateUIMsgGetItem::OnWake() {
  SceneObject* prefab = gameObject.Get();
  if (prefab == nullptr) return;
  SceneObject& copy = engine::Instantiate(*prefab, nullptr, Vec3(), engine::Quat::Identity());
  // The store variable is the link between the two steps: OnEnter finds the prepared copy through
  // it and keeps no reference of its own.
  storeObject.SetValue(Ref<SceneObject>(&copy));
  iconSet_ = SetIcon(copy);
  // Hidden until OnEnter shows it.
  copy.SetActive(false);
}

void CreateUIMsgGetItem::OnEnter() {
  SceneObject* message = storeObject.Get();
  bool ready = false;
  if (message != nullptr) {
    // While the stored object exists, every entry shows that same message again and makes no new
    // copy.
    message->SetActive(true);
    ready = iconSet_;
  } else {
    SceneObject* prefab = gameObject.Get();
    if (prefab == nullptr) {
      Finish();
      return;
    }
    message = &engine::Instantiate(*prefab, nullptr, Vec3(), engine::Quat::Identity());
    storeObject.SetValue(Ref<SceneObject>(message));
  }
  // Runs for a copy made just now, whose icon is not set yet, and for a prepared one whose sprite
  // or icon child was not found in OnWake.
  if (!ready) SetIcon(*message);
  EventRegister::GetRegisterGuaranteed(Owner(), kGetItemMsgEnd);
  Finish();
}
