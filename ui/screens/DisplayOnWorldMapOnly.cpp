/*
 * Sets a renderer to the opposite of the map's displayNextArea. The flag is read only on enable,
 * so GameMap has to set it before it activates the area that holds this label.
 */
#include "ui/screens/DisplayOnWorldMapOnly.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "ui/screens/GameMap.h"

REFLECT_TYPE(DisplayOnWorldMapOnly, engine::Component) {
  REFLECT_FIELD(gameMap);
  REFLECT_FIELD(meshRenderer);
}

void DisplayOnWorldMapOnly::OnEnable() {
  if (!meshRenderer) meshRenderer = engine::Ref<engine::Renderer>(Object().Get<engine::Renderer>());
  engine::Renderer* renderer = meshRenderer.Get();
  const GameMap* map = gameMap.Get();
  if (renderer != nullptr && map != nullptr) renderer->SetEnabled(!map->displayNextArea);
}
