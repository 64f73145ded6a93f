#pragma once

#include <string>
#include <vector>

#include "bossrush/BossSequenceDoor.h"

// Helpers of the boss-rush props; nothing outside bossrush/ includes this.

namespace engine {
class Machine;
class SceneObject;
class UiText;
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
// Sends `eventName` to the machines of the camera hub's HUD canvas; nothing without a hub.
void SendToHudCanvas(const char* eventName);
// Sets the text to the localised `key` of `sheet`; nothing for an absent text.
void SetLocalisedText(const engine::Ref<engine::UiText>& field, const std::string& sheet, const std::string& key);
// Sets the object's own active flag; nothing for an absent object.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool value);

}  // namespace bossrush
