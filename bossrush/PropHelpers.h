#pragma once

#include <vector>

#include "bossrush/BossSequenceDoor.h"

// Helpers of the boss-rush props; nothing outside bossrush/ includes this.

namespace engine {
class Machine;
class SceneObject;
}  // namespace engine

namespace bossrush {

// Holds the hero still, facing `roarObject`: the hero's "Roar Lock" machine (when it has one)
// gets the object in its "Roar Object" and the hero's machines hear "ROAR ENTER". Nothing
// without a hero.
void BeginRoarLock(engine::SceneObject& roarObject);
// Releases the hero with "ROAR EXIT"; nothing when the hero has gone meanwhile.
void EndRoarLock();
// The camera hub's shake machine, or null without a hub or machine.
engine::Machine* CameraShakeFSM();
// The door records of the shared player data, every field of the record's type in declaration
// order.
std::vector<const BossSequenceDoor::Completion*> DoorRecords();
// Sets the object's own active flag; nothing for an absent object.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool value);

}  // namespace bossrush
