/*
 * Registers the preset type, its enum and its fields for reflection, then its settings-asset
 * loader, which runs as a side effect of initialising a file-local constant.
 */
#include "persistence/SaveConfig.h"

#include "engine/reflect/Reflect.h"

#include "persistence/SettingsAsset.h"

REFLECT_ENUM(SaveConfig::SaveSet, "SaveConfig.SaveSet") {
  REFLECT_ENUM_VALUE(Default);
  REFLECT_ENUM_VALUE(Test);
  REFLECT_ENUM_VALUE(Full);
}

REFLECT_TYPE(SaveConfig, engine::Object) {
  REFLECT_FIELD(saveToUse);
  REFLECT_FIELD(defaultPlayerData);
  REFLECT_FIELD(testPlayerData);
  REFLECT_FIELD(fullPlayerData);
}

namespace {
const bool saveConfigLoader = (RegisterSettingsAssetLoader<SaveConfig>(), true);
}  // namespace
