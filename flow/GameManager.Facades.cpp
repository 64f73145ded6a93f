/*
 * Gives callers one place to read and change the player's record, the scene lists, the map zone
 * and a few settings without holding the record themselves. Calls that touch the record go through
 * Data(), so they work on whichever record the manager holds at that moment. The lists of scene
 * finds refresh sceneName from the active scene first and then grow only by names they lack. Zone
 * and language values become text through the type registry's enum tables, with the plain number
 * as the fallback when no table is registered.
 */
#include "flow/GameManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Variant.h"
#include "flow/SceneManager.h"
#include "input/InputHandler.h"
#include "persistence/GameSettings.h"
#include "ui/localisation/Localization/Language.h"

// The player data's typed by-name access answers for the shared record, which is the one this
// manager holds. A manager that was never set up binds the shared record on first use rather
// than fail.

PlayerData& GameManager::Data() {
  // The pointer is tested on each call, so a record installed later by a load is picked up at
  // once. A reference kept from an earlier call still names the record held then, so fetch it
  // again after a load.
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  return *playerData;
}

bool GameManager::GetPlayerDataBool(std::string_view boolName) { return Data().GetBool(boolName); }
int GameManager::GetPlayerDataInt(std::string_view intName) { return Data().GetInt(intName); }
float GameManager::GetPlayerDataFloat(std::string_view floatName) { return Data().GetFloat(floatName); }
std::string GameManager::GetPlayerDataString(std::string_view stringName) {
  return Data().GetString(stringName);
}
engine::Vec3 GameManager::GetPlayerDataVector3(std::string_view vectorName) {
  return Data().GetVector3(vectorName);
}
void GameManager::SetPlayerDataBool(std::string_view boolName, bool value) { Data().SetBool(boolName, value); }
void GameManager::SetPlayerDataInt(std::string_view intName, int value) { Data().SetInt(intName, value); }
void GameManager::SetPlayerDataFloat(std::string_view floatName, float value) {
  Data().SetFloat(floatName, value);
}
void GameManager::SetPlayerDataString(std::string_view stringName, const std::string& value) {
  Data().SetString(stringName, value);
}
void GameManager::SetPlayerDataVector3(std::string_view vectorName, engine::Vec3 value) {
  Data().SetVector3(vectorName, value);
}
void GameManager::IncrementPlayerDataInt(std::string_view intName) { Data().IncrementInt(intName); }
void GameManager::DecrementPlayerDataInt(std::string_view intName) { Data().DecrementInt(intName); }
void GameManager::IntAdd(std::string_view intName, int amount) { Data().IntAdd(intName, amount); }

void GameManager::EquipCharm(int charmNum) { Data().EquipCharm(charmNum); }
void GameManager::UnequipCharm(int charmNum) { Data().UnequipCharm(charmNum); }
void GameManager::CalculateNotchesUsed() { Data().CalculateNotchesUsed(); }
void GameManager::RefreshOvercharm() {
  PlayerData& data = Data();
  // The comparison is strict: 3 slots with 3 filled is not overcharmed, 3 slots with 4 filled is.
  // Nothing is recounted here, so charmSlotsFilled has to be up to date before this runs.
  data.overcharmed = data.charmSlots < data.charmSlotsFilled;
}
void GameManager::UpdateBlueHealth() { Data().UpdateBlueHealth(); }
void GameManager::StartSoulLimiter() { Data().StartSoulLimiter(); }
void GameManager::EndSoulLimiter() { Data().EndSoulLimiter(); }
bool GameManager::UpdateGameMap() { return Data().UpdateGameMap(); }
void GameManager::CheckAllMaps() { Data().CheckAllMaps(); }
void GameManager::CountGameCompletion() { Data().CountGameCompletion(); }
void GameManager::CountCharms() { Data().CountCharms(); }
void GameManager::CountJournalEntries() { Data().CountJournalEntries(); }

void GameManager::ActivateTestingCheats() { Data().ActivateTestingCheats(); }
void GameManager::GetAllPowerups() { Data().GetAllPowerups(); }

void GameManager::SetCurrentMapZoneAsRespawn() {
  const SceneManager* settings = sm.Get();
  // Without scene settings the record keeps the zone it had, rather than being reset to NONE.
  if (settings == nullptr) return;
  Data().mapZone = settings->mapZone;
}

void GameManager::SetMapZoneToSpecific(std::string_view mapZone) {
  const engine::EnumInfo* zones = engine::TypeRegistry::Instance().EnumOf<GlobalEnums::MapZone>();
  // An unregistered enum and an unknown name both end as an empty optional, so one test below
  // covers the two failures and leaves the record unchanged.
  const std::optional<int64_t> value = zones != nullptr ? zones->ValueOf(mapZone) : std::nullopt;
  if (!value) {
    engine::Log::Error(engine::Format("Couldn't convert {0} to a MapZone", mapZone));
    return;
  }
  Data().mapZone = static_cast<GlobalEnums::MapZone>(*value);
}

// Answers from the current scene's settings, not from the record's mapZone, so the two can differ
// after SetMapZoneToSpecific. Without settings the zone reads as NONE.
std::string GameManager::GetCurrentMapZone() const {
  const SceneManager* settings = sm.Get();
  const GlobalEnums::MapZone zone = settings != nullptr ? settings->mapZone : GlobalEnums::MapZone::NONE;
  const engine::EnumInfo* zones = engine::TypeRegistry::Instance().EnumOf<GlobalEnums::MapZone>();
  return zones != nullptr ? zones->NameOrNumber(static_cast<int64_t>(zone)) : std::to_string(static_cast<int>(zone));
}

// ---- Scene lists ----

void GameManager::AddCurrentSceneToList(std::vector<std::string>& list) {
  // The refresh has to come first: otherwise the search and the insert would use the name left by
  // an earlier call, perhaps from another scene.
  UpdateSceneName();
  // The search keeps each name single and the list in the order the scenes were first added.
  if (std::find(list.begin(), list.end(), sceneName) == list.end()) list.push_back(sceneName);
}

// Works on the name it is given and leaves sceneName alone, so a scene other than the active one
// can be marked.
void GameManager::AddToScenesVisited(std::string_view scene) {
  std::vector<std::string>& list = Data().scenesVisited;
  // emplace_back builds a new string from the view, so the list owns its text and the caller's
  // buffer may go away afterwards.
  if (std::find(list.begin(), list.end(), scene) == list.end()) list.emplace_back(scene);
}

void GameManager::AddToBenchList() { AddCurrentSceneToList(Data().scenesEncounteredBench); }

void GameManager::AddToGrubList() {
  std::vector<std::string>& list = Data().scenesGrubRescued;
  // The helper returns nothing, so growth is read from the size: 7 to 8 means a new scene and the
  // map is told, 7 to 7 means it was already listed and the map is left alone.
  const std::size_t before = list.size();
  AddCurrentSceneToList(list);
  if (list.size() == before) return;
  // The map draws the rescued grubs: it rebuilds itself with them.
  if (engine::SceneObject* map = gameMap.Get()) {
    const engine::Variant withGrubs(true);
    engine::Message(*map, "SetupMap", &withGrubs);
  }
}

void GameManager::AddToFlameList() { AddCurrentSceneToList(Data().scenesFlameCollected); }

void GameManager::AddToCocoonList() { AddCurrentSceneToList(Data().scenesEncounteredCocoon); }

void GameManager::AddToDreamPlantList() {
  AddCurrentSceneToList(Data().scenesEncounteredDreamPlant);
}

void GameManager::AddToDreamPlantCList() {
  AddCurrentSceneToList(Data().scenesEncounteredDreamPlantC);
}

// The match is exact and case-sensitive over the whole name.
bool GameManager::GetIsSceneVisited(std::string_view scene) {
  const std::vector<std::string>& list = Data().scenesVisited;
  return std::find(list.begin(), list.end(), scene) != list.end();
}

std::string GameManager::GetSceneNameString() {
  UpdateSceneName();
  return sceneName;
}

std::string GameManager::GetLanguageAsString() const {
  // English stands in while no settings are bound, so the function still returns a usable value
  // early on.
  const GlobalEnums::SupportedLanguages language =
      gameSettings != nullptr ? gameSettings->gameLanguage : GlobalEnums::SupportedLanguages::EN;
  const engine::EnumInfo* names = engine::TypeRegistry::Instance().EnumOf<GlobalEnums::SupportedLanguages>();
  return names != nullptr ? names->NameOrNumber(static_cast<int64_t>(language))
                          : std::to_string(static_cast<int>(language));
}

void GameManager::SetGameMap(engine::SceneObject* go_gameMap) { gameMap = engine::Ref<engine::SceneObject>(go_gameMap); }

GameManager::ControllerConnectionStates GameManager::GetControllerConnectionState() const {
  // Without a handler the device manager is not asked at all, and the answer stays undecided.
  if (!inputHandler) return ControllerConnectionStates::PossiblyConnected;
  // The input package always answers with a device: none active reads as its null device.
  const engine::InputDevice& device = engine::DeviceManager::ActiveDevice();
  // The null device is tested before attachment so that it gets its own answer instead of being
  // sorted by IsAttached.
  if (device.IsNull()) return ControllerConnectionStates::DummyDevice;
  if (device.IsAttached()) return ControllerConnectionStates::ConnectedAndReady;
  return ControllerConnectionStates::DetachedDevice;
}

std::string GameManager::GetFormattedMapZoneString(GlobalEnums::MapZone mapZone) const {
  const engine::EnumInfo* zones = engine::TypeRegistry::Instance().EnumOf<GlobalEnums::MapZone>();
  // The enum's name serves as the lookup key, so renaming a zone also changes the key the
  // localised text must be stored under.
  const std::string key =
      zones != nullptr ? zones->NameOrNumber(static_cast<int64_t>(mapZone)) : std::to_string(static_cast<int>(mapZone));
  return Tolvane::Localization::Language::Get(key, "Map Zones");
}
