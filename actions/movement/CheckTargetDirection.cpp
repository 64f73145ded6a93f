/*
 * Compares the positions of the owner and the target and turns each of four strict comparisons
 * into an event and a stored bool. The owner is resolved once on entry and kept in self, while the
 * target is read from its parameter at each check. OnEnter checks at once and finishes unless
 * everyFrame is set; OnFrame then repeats the check.
 */
#include "actions/movement/CheckTargetDirection.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(CheckTargetDirection, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(target);
  REFLECT_FIELD(aboveEvent);
  REFLECT_FIELD(belowEvent);
  REFLECT_FIELD(rightEvent);
  REFLECT_FIELD(leftEvent);
  REFLECT_FIELD(aboveBool);
  REFLECT_FIELD(belowBool);
  REFLECT_FIELD(rightBool);
  REFLECT_FIELD(leftBool);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(everyFrame);
}

void CheckTargetDirection::Reset() {
  gameObject = engine::OwnerObject();
  target = engine::ObjectParam();
  aboveEvent = engine::EventRef();
  belowEvent = engine::EventRef();
  rightEvent = engine::EventRef();
  leftEvent = engine::EventRef();
  aboveBool = engine::BoolParam();
  belowBool = engine::BoolParam();
  rightBool = engine::BoolParam();
  leftBool = engine::BoolParam();
  x = engine::FloatParam();
  y = engine::FloatParam();
  everyFrame = false;
}

void CheckTargetDirection::OnEnter() {
  self = engine::Ref<engine::SceneObject>(gameObject.Resolve(*this));
  DoCheck();
  if (!everyFrame) Finish();
}

void CheckTargetDirection::OnFrame() { DoCheck(); }

void CheckTargetDirection::DoCheck() {
  const engine::SceneObject* owner = self.Get();
  const engine::SceneObject* other = target.Get();
  // With either object missing no event is sent and the bools keep their earlier values.
  if (owner == nullptr || other == nullptr) return;
  const engine::Vec3 s = owner->Transform().Position();
  const engine::Vec3 t = other->Transform().Position();
  // Each event may move the machine on; the bools after it are still written, in this order.
  auto report = [this](bool holds, const engine::EventRef& event, engine::BoolParam& flag) {
    if (holds) SendEvent(event);
    flag.SetValue(holds);
  };
  // The two axes are independent, so a diagonal target sends two events, the horizontal one first.
  // Owner (0, 0) and target (3, 0) send only rightEvent, set rightBool and clear the other three.
  report(s.x < t.x, rightEvent, rightBool);
  report(s.x > t.x, leftEvent, leftBool);
  report(s.y < t.y, aboveEvent, aboveBool);
  report(s.y > t.y, belowEvent, belowBool);
}
