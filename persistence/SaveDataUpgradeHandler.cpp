/*
 * Upgrades along two independent paths: one patches the records of a continued save, the other
 * resets settings of a live system object. Tables pair target versions with actions, and Version
 * decides which rows apply. The save path never changes the version it tests, so its rules may
 * meet the same data again and must tolerate that. One of its rules works on the shared SceneData
 * and not on the argument, so the loaded scene data has to be installed first. The system path
 * records its progress in the platform's local store.
 */
#include "persistence/SaveDataUpgradeHandler.h"

#include <algorithm>
#include <charconv>
#include <typeindex>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "input/InputHandler.h"
#include "persistence/Constants.h"
#include "persistence/PersistentBoolData.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"

namespace {

using Version = SaveDataUpgradeHandler::Version;

// The text must be a valid version, because the result is dereferenced unchecked. The callers are
// the tables below, with literal texts.
Version V(std::string_view text) { return *Version::Parse(text); }

std::shared_ptr<PersistentBoolData> Flag(std::string sceneName, std::string id, bool activated) {
  auto record = std::make_shared<PersistentBoolData>();
  record->sceneName = std::move(sceneName);
  record->id = std::move(id);
  record->activated = activated;
  return record;
}

bool IsStoredAndActivated(const SceneData& sceneData, std::string sceneName, std::string id) {
  // The temporary record is only a search key: the lookup compares scene name and id, so its
  // activated value plays no part.
  const auto stored = sceneData.FindMyState(*Flag(std::move(sceneName), std::move(id), false));
  return stored != nullptr && stored->activated;
}

bool Contains(const std::vector<std::string>& list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

constexpr std::string_view GodTamer = "God Tamer Boss Scene";

// A rescued grub in a split room was counted once; the rooms made from it hold two more.
void GrubBottleUpgrade(std::shared_ptr<SceneData>& sceneData, std::shared_ptr<PlayerData>&) {
  if (sceneData == nullptr || !IsStoredAndActivated(*sceneData, "Ruins2_11", "Grub Bottle")) return;
  // Stored through SaveMyState so that a record already there is replaced, never doubled.
  sceneData->SaveMyState(Flag("Ruins2_11", "Grub Bottle 2", true));
  sceneData->SaveMyState(Flag("Ruins2_11", "Grub Bottle 3", true));
}

}  // namespace

// ---- Version ----

std::optional<Version> Version::Parse(std::string_view text) {
  Version version;
  std::size_t index = 0;
  std::size_t start = 0;
  while (true) {
    // Refuses a fifth part before it could be written past the array: "1.2.3.4.5" stops here with
    // index at 4.
    if (index == version.parts.size()) return std::nullopt;
    const std::size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // Also catches a leading, doubled or trailing dot, each of which leaves an empty part. Signs
    // must be refused here, since from_chars accepts a minus and "-1" would then pass for an
    // absent part.
    if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Digits alone can still overflow: 2147483648 does not fit an int and makes the whole text
    // invalid.
    if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    version.parts[index++] = value;
    if (dot == std::string_view::npos) return version;
    start = dot + 1;
  }
}

std::string Version::ToString() const {
  std::string text;
  for (int part : parts) {
    // Parse fills the parts from the left, so the first absent one ends the text.
    if (part < 0) break;
    if (!text.empty()) text += '.';
    text += std::to_string(part);
  }
  return text;
}

// ---- Tables ----

const std::vector<SaveDataUpgradeHandler::SceneSplit>& SaveDataUpgradeHandler::splitScenes() {
  static const std::vector<SceneSplit> table{
      {"Zodivove_26", V("1.3.0.0"), {"Zodivove_26b"}},
      {"Zodivove_East_14", V("1.3.0.0"), {"Zodivove_East_14b"}},
      {"Ruins1_31", V("1.3.0.1"), {"Ruins1_31b"}},
      {"Hive_03", V("1.3.0.2"), {"Hive_03_c"}},
      {"Ruins2_01", V("1.3.0.2"), {"Ruins2_01_b"}},
      {"Ruins2_11", V("1.3.0.2"), {"Ruins2_11_b"}},
      {"Ruins2_03", V("1.3.0.3"), {"Ruins2_03b"}},
      {"Ruins1_05", V("1.3.0.3"), {"Ruins1_05c"}},
      {"Hive_01", V("1.3.0.4"), {"Hive_01_b"}},
  };
  return table;
}

const std::vector<SaveDataUpgradeHandler::SaveDataUpgrade>& SaveDataUpgradeHandler::saveDataUpgrades() {
  // A three-part target is older than the same numbers with a fourth part, so a save at
  // 1.5.12566.0 is already past it.
  static const std::vector<SaveDataUpgrade> table{{V("1.5.12566"), &GrubBottleUpgrade}};
  return table;
}

const std::vector<SaveDataUpgradeHandler::SystemDataRow>& SaveDataUpgradeHandler::systemDataUpgrades() {
  static const std::vector<SystemDataRow> table{
      {&typeid(InputHandler), "InputHandler",
       {V("1.4.0.0"),
        [](void* system) {
          // Valid only because UpgradeSystemData picks the row by the type of the object it passes
          // on.
          auto& handler = *static_cast<InputHandler*>(system);
          handler.ResetDefaultKeyBindings();
          handler.ResetDefaultControllerButtonBindings();
          handler.ResetAllControllerButtonBindings();
        }}},
  };
  return table;
}

// ---- Save upgrades ----

std::string SaveDataUpgradeHandler::CleanupVersionText(std::string_view versionText) {
  std::string cleaned;
  cleaned.reserve(versionText.size());
  for (char c : versionText) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && c != ' ') cleaned += c;
  }
  return cleaned;
}

bool SaveDataUpgradeHandler::ShouldHandleUpgrade(const Version& targetVersion, std::string_view saveFileVersion) {
  const auto saveVersion = Version::Parse(CleanupVersionText(saveFileVersion));
  // Strictly later, so a save already at the target version is left alone.
  return !saveVersion || targetVersion > *saveVersion;
}

void SaveDataUpgradeHandler::UpgradeSaveData(std::shared_ptr<PlayerData>& playerData,
                                             std::shared_ptr<SceneData>& sceneData) {
  if (playerData == nullptr || sceneData == nullptr) {
    engine::Log::Error("SaveDataUpgradeHandler - no save data to upgrade");
    return;
  }
  PlayerData& pd = *playerData;
  if (!Version::Parse(CleanupVersionText(pd.version))) {
    engine::Log::Warning(
        engine::Format("SaveDataUpgradeHandler - save version \"{0}\" is not a version; every upgrade applies", pd.version));
  }

  // Tied to no version: a dream gate in this scene is dropped on every run.
  if (pd.dreamGateScene == "Hive_05") pd.dreamGateScene.clear();

  for (const SceneSplit& split : splitScenes()) {
    if (!ShouldHandleUpgrade(split.Version_, pd.version)) continue;
    // Stands before the map check, so the gate is dropped even when the old scene was never
    // mapped.
    if (pd.dreamGateScene == split.SceneName) pd.dreamGateScene.clear();
    if (!Contains(pd.scenesMapped, split.SceneName)) continue;
    for (const std::string& newScene : split.NewSceneNames) {
      // The test keeps a repeated run, with the save version still unchanged, from adding the new
      // scene twice.
      if (!Contains(pd.scenesMapped, newScene)) pd.scenesMapped.push_back(newScene);
    }
  }

  // The shared scene data: the continue routine has just installed it.
  SceneData& shared = SceneData::instance();
  if (IsStoredAndActivated(shared, "Crossroads_09", "Mawlek Body")) {
    shared.SaveMyState(Flag("Crossroads_09", "Battle Scene", true));
  }

  if (pd.gotShadeCharm) pd.royalCharmState = 4;

  if (pd.colosseumGoldCompleted && !Contains(pd.unlockedBossScenes, GodTamer)) {
    pd.unlockedBossScenes.emplace_back(GodTamer);
  }

  // Only the last entry survives.
  bool seen = false;
  // Walking backwards makes the first match the last entry, which is kept. An erase moves only
  // entries already visited, so the index stays right: with G for the God Tamer entry, G, X, G
  // becomes X, G. An empty list never enters the loop.
  for (std::size_t i = pd.unlockedBossScenes.size(); i-- > 0;) {
    if (pd.unlockedBossScenes[i] != GodTamer) continue;
    if (seen) {
      pd.unlockedBossScenes.erase(pd.unlockedBossScenes.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      seen = true;
    }
  }

  for (const SaveDataUpgrade& upgrade : saveDataUpgrades()) {
    // An action receives the pointers by reference but must not replace playerData, because pd
    // still refers to the record it held on entry.
    if (!upgrade.TargetVersion || ShouldHandleUpgrade(*upgrade.TargetVersion, pd.version)) {
      upgrade.UpgradeAction(sceneData, playerData);
    }
  }
}

// ---- System upgrades ----

void SaveDataUpgradeHandler::UpgradeSystemData(const std::type_info& type, void* system) {
  const auto& rows = systemDataUpgrades();
  // Compared through type_index because one type may have several type_info objects, so their
  // addresses prove nothing.
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const SystemDataRow& r) { return std::type_index(*r.type) == std::type_index(type); });
  if (row == rows.end() || system == nullptr) return;
  Platform* platform = Platform::Current();
  if (platform == nullptr) {
    engine::Log::Error(engine::Format("SaveDataUpgradeHandler - no platform to upgrade {0}", row->typeName));
    return;
  }
  ISharedData& store = platform->LocalSharedData();
  const std::string key = engine::Format("lastSystemVersion_{0}", row->typeName);
  const std::string stored = store.GetString(key, "0.0.0.0");
  auto lastVersion = Version::Parse(stored);
  if (!lastVersion) {
    engine::Log::Warning(
        engine::Format("SaveDataUpgradeHandler - {0} holds \"{1}\", which is not a version; upgrading", key, stored));
    lastVersion = Version::Parse("0.0.0.0");
  }
  if (!(*lastVersion < row->upgrade.TargetVersion)) return;
  row->upgrade.UpgradeAction(system);
  // Written only after the action has returned, so one that throws is tried again next time.
  // GAME_VERSION must parse and be no earlier than the row's target, or the upgrade would repeat
  // on every call.
  store.SetString(key, Constants::GAME_VERSION);
}
