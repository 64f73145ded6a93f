/*
 * Stateless shortcuts from boss-rush props to the hero, the camera hub and the player data. Each
 * call looks its target up afresh and checks it, so callers keep no references and can call while
 * the hero or the cameras are absent. BeginRoarLock and EndRoarLock form a pair: the second undoes
 * the first through the hero's machines.
 */
#include "bossrush/PropHelpers.h"

#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueTypeOf.h"
#include "foundation/FSMUtility.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "engine/ui/UiText.h"
#include "presentation/GameCameras.h"
#include "ui/localisation/Localization/LocalisedString.h"

namespace bossrush {

void BeginRoarLock(engine::SceneObject& roarObject) {
  HeroController* hero = HeroController::SilentInstance();
  if (hero == nullptr) return;
  engine::SceneObject& heroObject = hero->Object();
  if (engine::Machine* roarLock = FSMUtility::LocateFSM(&heroObject, "Roar Lock")) {
    // Set before the event goes out, so that a machine reacting to "ROAR ENTER" already finds the
    // object in its variable.
    roarLock->Variables().SetGameObject("Roar Object", &roarObject);
  }
  FSMUtility::SendEventToGameObject(&heroObject, "ROAR ENTER");
}

void SendToHudCanvas(const char* eventName) {
  GameCameras* cameras = GameCameras::instance();
  if (cameras == nullptr) return;
  FSMUtility::SendEventToGameObject(cameras->hudCanvas.Get(), eventName);
}

void SetLocalisedText(const engine::Ref<engine::UiText>& field, const std::string& sheet, const std::string& key) {
  if (engine::UiText* text = field.Get()) text->text = Tolvane::Localization::LocalisedString(sheet, key).ToString();
}

void EndRoarLock() {
  if (HeroController* hero = HeroController::SilentInstance()) {
    FSMUtility::SendEventToGameObject(&hero->Object(), "ROAR EXIT");
  }
}

engine::Machine* CameraShakeFSM() {
  GameCameras* cameras = GameCameras::instance();
  return cameras != nullptr ? cameras->cameraShakeFSM.Get() : nullptr;
}

// Finds the records by reflected type instead of by name, so a further Completion field registered
// on PlayerData is picked up without a change here. The pointers lead into the shared PlayerData
// itself, not to copies, and hold only as long as that object does. An unregistered PlayerData
// type gives an empty list.
std::vector<const BossSequenceDoor::Completion*> DoorRecords() {
  std::vector<const BossSequenceDoor::Completion*> records;
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of<PlayerData>();
  if (type == nullptr) return records;
  PlayerData& pd = PlayerData::instance();
  for (const engine::Field& field : type->Fields()) {
    if (&field.Type() != &engine::ValueTypeOf<BossSequenceDoor::Completion>()) continue;
    if (const void* address = field.Address(&pd)) records.push_back(static_cast<const BossSequenceDoor::Completion*>(address));
  }
  return records;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool value) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(value);
}

}  // namespace bossrush
