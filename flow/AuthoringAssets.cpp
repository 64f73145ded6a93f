// Type registrations of the room-making tools' assets, so their files read and write by name.
#include "engine/reflect/Reflect.h"
#include "flow/CleanScenePrefabs.h"
#include "flow/MapAreas.h"
#include "flow/References.h"
#include "flow/SceneDefaultSettings.h"
#include "flow/WorldItems.h"
#include "persistence/GameConfig.h"
#include "persistence/GameVersionData.h"
#include "persistence/SaveConfig.h"

// The quoted name is what asset files carry, so it has to stay the same if the C++ class is
// renamed or moved; the same goes for the field names.
REFLECT_TYPE_NAMED(Tolvane::References, engine::Object, "Tolvane.References") {
  REFLECT_FIELD(sceneDefaultSettings);
  REFLECT_FIELD(cleanScenePrefabs);
  REFLECT_FIELD(gameConfig);
  REFLECT_FIELD(saveConfig);
  REFLECT_FIELD(gameVersionData);
}

REFLECT_TYPE_NAMED(Tolvane::CleanScenePrefabs, engine::Object, "Tolvane.CleanScenePrefabs") {
  REFLECT_FIELD(gameManager);
  REFLECT_FIELD(sceneManager);
  REFLECT_FIELD(uiManager);
  REFLECT_FIELD(gameCameras);
  REFLECT_FIELD(ostrel);
  REFLECT_FIELD(ruzore);
}

REFLECT_TYPE_NAMED(Tolvane::WorldItems, engine::Object, "Tolvane.WorldItems") {
  REFLECT_FIELD(geoRocks);
}

// The empty body still registers the name, so a file can name this type although no field of its
// own is listed.
REFLECT_TYPE_NAMED(Tolvane::MapAreas, engine::Object, "Tolvane.MapAreas") {}
