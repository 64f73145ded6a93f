/*
 * Reflects the version asset, registers its loader and builds the dotted version text.
 */
#include "persistence/GameVersionData.h"

#include "engine/core/Format.h"
#include "engine/reflect/Reflect.h"

#include "persistence/SettingsAsset.h"

REFLECT_TYPE(GameVersionData, engine::Object) {
  REFLECT_FIELD(gameVersion);
  REFLECT_FIELD(version);
  REFLECT_METHOD(GetGameVersionString);
}

namespace {
// The comma expression runs the registration during static initialisation; the constant only gives
// it a place to run.
const bool gameVersionDataLoader = (RegisterSettingsAssetLoader<GameVersionData>(), true);
}  // namespace

std::string GameVersionData::GetGameVersionString() const {
  return engine::Format("{0}.{1}.{2}.{3}", gameVersion.major, gameVersion.minor, gameVersion.revision,
                        gameVersion.package);
}
