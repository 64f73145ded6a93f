#pragma once

#include "engine/core/Object.h"

// The build's configuration switches (a settings asset; the program only reads it).
class GameConfig : public engine::Object {
 public:
  bool showTargetSceneNamesOnGates = false;
  bool enableDebugButtons = false;
  bool enableCheats = false;
  // When set, the game manager's save writes nothing.
  bool disableSaveGame = false;
  // Save slots are enciphered when set and the platform's storage is not protected.
  bool useSaveEncryption = false;
  bool steamEnabled = false;
  bool galaxyEnabled = false;
  bool clearRecordsOnStart = false;
  bool unlockPermadeathMode = false;
  bool unlockBossRushMode = false;
  bool clearPreferredLanguageSetting = false;
  bool unlockAllMenuStyles = false;
  bool hideExtrasMenu = false;
  bool hideKeyboardMenu = false;
  bool hideLanguageOption = false;
  bool nativeAchievementsSettingAlwaysOn = false;
  bool hideVsyncSetting = false;
  bool enableTFRSetting = false;
  bool hideMonitorSetting = false;
};
