#pragma once

#include <array>
#include <compare>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class PlayerData;
class SceneData;

// Brings saves of older versions up to date when they are continued, and settings kept outside
// the save (the input bindings) once per device. The tables are built on first use and never
// change. Main thread only.
class SaveDataUpgradeHandler {
 public:
  // Up to four dot-separated non-negative integers, compared part by part from the left; an
  // absent part counts as lower than any present one, so "1.3" is older than "1.3.0.0".
  struct Version {
    // -1 for an absent part.
    std::array<int, 4> parts{-1, -1, -1, -1};

    // None for a text that is not a version (empty, other characters, five parts, overflow).
    [[nodiscard]] static std::optional<Version> Parse(std::string_view text);
    std::string ToString() const;
    auto operator<=>(const Version&) const = default;
  };

  struct SceneSplit {
    std::string SceneName;
    // Saves older than this need the rule.
    Version Version_;
    std::vector<std::string> NewSceneNames;
  };

  using SaveAction = std::function<void(std::shared_ptr<SceneData>&, std::shared_ptr<PlayerData>&)>;
  struct SaveDataUpgrade {
    // None: always.
    std::optional<Version> TargetVersion;
    SaveAction UpgradeAction;
  };

  struct SystemDataUpgrade {
    Version TargetVersion;
    // Receives the object being upgraded, as the type the row is for.
    std::function<void(void*)> UpgradeAction;
  };
  struct SystemDataRow {
    const std::type_info* type;
    std::string typeName;
    SystemDataUpgrade upgrade;
  };

  SaveDataUpgradeHandler() = delete;

  static const std::vector<SceneSplit>& splitScenes();
  static const std::vector<SaveDataUpgrade>& saveDataUpgrades();
  static const std::vector<SystemDataRow>& systemDataUpgrades();

  // The text without ASCII letters and blanks.
  static std::string CleanupVersionText(std::string_view versionText);
  // True when `targetVersion` is later than the cleaned save version. A save version that is
  // still not a version after cleaning counts as older than every target.
  static bool ShouldHandleUpgrade(const Version& targetVersion, std::string_view saveFileVersion);

  // Runs on every continue; the rules that do not depend on the version give the same result
  // when run again. Leaves playerData->version alone: the next save writes the current one.
  // Null records are logged and left alone.
  static void UpgradeSaveData(std::shared_ptr<PlayerData>& playerData, std::shared_ptr<SceneData>& sceneData);

  // Runs the system upgrade of T on `system` when the version stored under
  // "lastSystemVersion_" + T's name in the local store is earlier than the row's target, then
  // stores the current game version there. Nothing for a type without a row.
  template <class T>
  static void UpgradeSystemData(T& system) {
    UpgradeSystemData(typeid(T), &system);
  }
  static void UpgradeSystemData(const std::type_info& type, void* system);
};
