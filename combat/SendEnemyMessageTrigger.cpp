/*
 * Sends eventName to what stands in the trigger, once per physics step for each enemy.
 * OnPhysicsStep empties enteredEnemies and the OnTriggerStay calls of that step fill it again, so
 * an enemy that stays inside gets the event anew on every step. The two direction events also
 * steer a Walker directly.
 */
#include "combat/SendEnemyMessageTrigger.h"

#include <algorithm>

#include "combat/Walker.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/VarType.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_TYPE(SendEnemyMessageTrigger, engine::Component) {
  REFLECT_FIELD(eventName);
  REFLECT_FIELD_NOSAVE(enteredEnemies);
  REFLECT_METHOD(SendEvent);
}

void SendEnemyMessageTrigger::OnStart() {
  // Older rooms keep the event in a machine; the machine itself must not run.
  engine::Machine* machine = FSMUtility::LocateFSM(&Object(), "enemy_message");
  if (machine == nullptr) return;
  // Without such a variable the authored eventName stays in force, but the machine is switched off
  // all the same.
  if (machine->Variables().Exists("Event", engine::VarType::String)) {
    eventName = machine->Variables().GetString("Event");
  }
  machine->SetEnabled(false);
}

// Runs before the step's contacts are reported.
void SendEnemyMessageTrigger::OnPhysicsStep() { enteredEnemies.clear(); }

void SendEnemyMessageTrigger::OnTriggerStay(engine::Shape2D& other) {
  // A collider without a body stands for its own object.
  engine::Body2D* attached = other.AttachedBody();
  // Colliders that share a body count as one enemy, so only the first one reported in a step has
  // the event sent to its object.
  engine::SceneObject* enemy = attached != nullptr ? &attached->Object() : &other.Object();
  const auto seen = std::find_if(enteredEnemies.begin(), enteredEnemies.end(),
                                 [enemy](const engine::Ref<engine::SceneObject>& e) { return e.Get() == enemy; });
  if (seen != enteredEnemies.end()) return;
  enteredEnemies.emplace_back(enemy);
  SendEvent(&other.Object());
}

void SendEnemyMessageTrigger::SendEvent(engine::SceneObject* object) {
  if (eventName.empty()) return;
  FSMUtility::SendEventToGameObject(object, eventName, false);
  if (eventName == "GO LEFT") SendWalkerGoInDirection(object, -1);
  else if (eventName == "GO RIGHT") SendWalkerGoInDirection(object, 1);
}

void SendEnemyMessageTrigger::SendWalkerGoInDirection(engine::SceneObject* object, int facing) {
  Walker* walker = object != nullptr ? object->Get<Walker>() : nullptr;
  if (walker == nullptr) return;
  // A walker held still under control is not set off by the trigger; one stopped for another
  // reason is.
  if (walker->state == Walker::States::Stopped && walker->stopReason == Walker::StopReasons::Controlled) return;
  walker->Go(facing);
}
