/*
 * Moves a hit count between the "Hits" variable of the object's state machine and a record held by
 * the scene data. When the active scene changes, a stored record sets the machine; if none is
 * stored, the record takes the machine's own count. The manager's save event runs the other way,
 * from machine to record to scene data. Both subscriptions last from enable to disable.
 */
#include "world/pickups/GeoRock.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/FSMUtility.h"
#include "persistence/SceneData.h"

REFLECT_TYPE(GeoRock, engine::Component) {
  REFLECT_FIELD(geoRockData);
  REFLECT_FIELD_NOSAVE(gm);
}

namespace {

constexpr const char* HitsVariable = "Hits";

}  // namespace

void GeoRock::OnEnable() {
  sceneToken_ = engine::World::ActiveChanged().Add(*this, [this](engine::Scene*, engine::Scene*) { LevelActivated(); });
  gm = engine::Ref<GameManager>(GameManager::instance());
  if (GameManager* manager = gm.Get()) saveToken_ = manager->SavePersistentObjects.Add(*this, [this] { SaveState(); });
}

void GeoRock::OnDisable() {
  engine::World::ActiveChanged().Remove(sceneToken_);
  sceneToken_ = 0;
  if (GameManager* manager = gm.Get()) manager->SavePersistentObjects.Remove(saveToken_);
  saveToken_ = 0;
}

void GeoRock::OnStart() { SetMyID(); }

void GeoRock::SetMyID() {
  // Fills only what is empty, so an id or scene name set beforehand wins and repeated calls change
  // nothing.
  if (geoRockData.id.empty()) geoRockData.id = Object().name;
  if (geoRockData.sceneName.empty()) {
    if (const engine::Scene* scene = Object().Scene()) geoRockData.sceneName = GameManager::GetBaseSceneName(scene->Name());
  }
}

void GeoRock::UpdateHitsLeftFromFSM() {
  geoRockData.hitsLeft = FSMUtility::GetInt(FSMUtility::GetFSM(&Object()), HitsVariable);
}

void GeoRock::LevelActivated() {
  // Repeated here so that the lookup has its key even if OnStart has not run yet.
  SetMyID();
  const std::shared_ptr<GeoRockData> stored = SceneData::instance().FindMyState(geoRockData);
  if (stored == nullptr) {
    UpdateHitsLeftFromFSM();
    return;
  }
  geoRockData.hitsLeft = stored->hitsLeft;
  FSMUtility::SetInt(FSMUtility::GetFSM(&Object()), HitsVariable, geoRockData.hitsLeft);
}

// The scene data keeps the record object it is given, so each save hands it a copy: a rock's
// later hits reach the save only through the next save.
void GeoRock::SaveState() {
  SetMyID();
  UpdateHitsLeftFromFSM();
  SceneData::instance().SaveMyState(std::make_shared<GeoRockData>(geoRockData));
}
