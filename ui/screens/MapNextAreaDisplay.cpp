/*
 * Decides on each enabling whether the child objects show, from the visit flag and the map's
 * displayNextArea, and switches them all together.
 */
#include "ui/screens/MapNextAreaDisplay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "persistence/PlayerData.h"
#include "ui/screens/GameMap.h"

REFLECT_TYPE(MapNextAreaDisplay, engine::Component) {
  REFLECT_FIELD(gameMap);
  REFLECT_FIELD(visitedString);
  REFLECT_FIELD_NOSAVE(pd);
  REFLECT_FIELD(activated);
  REFLECT_FIELD(areaVisited);
}

void MapNextAreaDisplay::OnStart() { pd = PlayerData::sharedInstance(); }

void MapNextAreaDisplay::OnEnable() {
  // Enabling can come before OnStart, so the player data is fetched here too.
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  bool visited = true;
  if (!visitedString.empty()) {
    // Once visited, always visited.
    if (!areaVisited) areaVisited = pd->GetVariable<bool>(visitedString);
    visited = areaVisited;
  }
  const GameMap* map = gameMap.Get();
  // Without a map this is false, and the children are hidden.
  const bool quickMap = map != nullptr && map->displayNextArea;
  // activated holds the last state given to the children, so they are switched only on a change.
  if (!activated) {
    if (visited && quickMap) SetChildrenActive(true);
  } else if (!visited || !quickMap) {
    SetChildrenActive(false);
  }
}

void MapNextAreaDisplay::SetChildrenActive(bool active) {
  activated = active;
  const engine::Transform& self = Transform();
  for (int i = 0; i < self.ChildCount(); ++i) self.Child(i)->Object().SetActive(active);
}
