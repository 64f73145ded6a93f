/*
 * Walks the listed doors on start and moves the marker to the point paired with the first door
 * whose object name equals the game manager's entry gate name.
 */
#include "ui/screens/PositionShadeMarkerPerDoor.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"

REFLECT_RECORD_NAMED(PositionShadeMarkerPerDoor::DoorShadePosition, "DoorShadePosition") {
  REFLECT_FIELD(door);
  REFLECT_FIELD(position);
}

REFLECT_TYPE(PositionShadeMarkerPerDoor, engine::Component) {
  REFLECT_FIELD(shadeMarker);
  REFLECT_FIELD(shadePositions);
}

void PositionShadeMarkerPerDoor::OnStart() {
  engine::SceneObject* marker = shadeMarker.Get();
  if (marker == nullptr) return;
  const GameManager* gm = GameManager::UnsafeInstance();
  const std::string entryGate = gm != nullptr ? gm->GetEntryGateName() : std::string();
  for (const DoorShadePosition& entry : shadePositions) {
    const engine::SceneObject* door = entry.door.Get();
    // With no match the marker keeps its place.
    if (door == nullptr || door->name != entryGate) continue;
    const engine::Vec3 at = marker->Transform().Position();
    // The listed point has no z, so the marker's own is carried over to keep its depth.
    marker->Transform().SetPosition({entry.position.x, entry.position.y, at.z});
    return;
  }
}
