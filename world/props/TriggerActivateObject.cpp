/*
 * Ties the active state of a target object to the hero's presence in the trigger. The trigger
 * callbacks filter by layer and go through Set, which keeps `active` in step with what was last
 * asked for.
 */
#include "world/props/TriggerActivateObject.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(TriggerActivateObject, engine::Component) {
  REFLECT_FIELD(deactivateObjectOnLoad);
  REFLECT_FIELD_NOSAVE(active);
  REFLECT_FIELD(objectToSet);
}

namespace {

constexpr int HeroLayer = 9;

bool IsHero(const engine::Shape2D& other) { return other.Object().Layer() == HeroLayer; }

}  // namespace

void TriggerActivateObject::OnStart() {
  // The option hides the target at load, so it can be left visible in the authored scene.
  if (!deactivateObjectOnLoad) return;
  if (engine::SceneObject* target = objectToSet.Get()) target->SetActive(false);
}

void TriggerActivateObject::Set(bool on) {
  if (engine::SceneObject* target = objectToSet.Get()) target->SetActive(on);
  // Recorded even without a target, so OnTriggerStay does not call Set again on each step.
  active = on;
}

void TriggerActivateObject::OnTriggerBegin(engine::Shape2D& other) {
  if (IsHero(other)) Set(true);
}

// A hero already inside when the object was switched off elsewhere brings it back.
void TriggerActivateObject::OnTriggerStay(engine::Shape2D& other) {
  if (IsHero(other) && !active) Set(true);
}

void TriggerActivateObject::OnTriggerEnd(engine::Shape2D& other) {
  if (IsHero(other)) Set(false);
}
