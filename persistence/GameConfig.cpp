/*
 * Lists the configuration switches for the reflection system, so that a settings asset can fill
 * them, and registers that asset's loader at program start.
 */
#include "persistence/GameConfig.h"

#include "engine/reflect/Reflect.h"

#include "persistence/SettingsAsset.h"

REFLECT_TYPE(GameConfig, engine::Object) {
  REFLECT_FIELD(showTargetSceneNamesOnGates);
  REFLECT_FIELD(enableDebugButtons);
  REFLECT_FIELD(enableCheats);
  REFLECT_FIELD(disableSaveGame);
  REFLECT_FIELD(useSaveEncryption);
  REFLECT_FIELD(steamEnabled);
  REFLECT_FIELD(galaxyEnabled);
  REFLECT_FIELD(clearRecordsOnStart);
  REFLECT_FIELD(unlockPermadeathMode);
  REFLECT_FIELD(unlockBossRushMode);
  REFLECT_FIELD(clearPreferredLanguageSetting);
  REFLECT_FIELD(unlockAllMenuStyles);
  REFLECT_FIELD(hideExtrasMenu);
  REFLECT_FIELD(hideKeyboardMenu);
  REFLECT_FIELD(hideLanguageOption);
  REFLECT_FIELD(nativeAchievementsSettingAlwaysOn);
  REFLECT_FIELD(hideVsyncSetting);
  REFLECT_FIELD(enableTFRSetting);
  REFLECT_FIELD(hideMonitorSetting);
}

namespace {
// Exists for its initializer: the comma expression registers the loader during static
// initialization, and the constant itself is just true.
const bool gameConfigLoader = (RegisterSettingsAssetLoader<GameConfig>(), true);
}  // namespace
