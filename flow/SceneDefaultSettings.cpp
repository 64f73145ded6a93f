/*
 * Looks up and stores the lighting records by zone, with GetMapZoneSettings as the shared search.
 * SaveSettings updates the record it finds and appends one otherwise, so saving does not add a
 * second record for a zone.
 */
#include "flow/SceneDefaultSettings.h"

#include "engine/reflect/Reflect.h"

namespace Tolvane {

// The pointer leads into the vector's own storage, so a later append by SaveSettings can
// invalidate it.
SceneManagerSettings* SceneDefaultSettings::GetMapZoneSettings(GlobalEnums::MapZone mapZone) {
  for (SceneManagerSettings& entry : settingsList) {
    if (entry.mapZone == mapZone) return &entry;
  }
  return nullptr;
}

void SceneDefaultSettings::SaveSettings(const SceneManagerSettings& sms) {
  if (SceneManagerSettings* entry = GetMapZoneSettings(sms.mapZone)) {
    entry->defaultColor = sms.defaultColor;
    entry->defaultIntensity = sms.defaultIntensity;
    entry->saturation = sms.saturation;
    entry->redChannel = engine::Curve(sms.redChannel.Keys());
    entry->greenChannel = engine::Curve(sms.greenChannel.Keys());
    entry->blueChannel = engine::Curve(sms.blueChannel.Keys());
    entry->heroLightColor = sms.heroLightColor;
    return;
  }
  // Only an appended record has its alpha forced. A colour with alpha 0.5 is stored with alpha 1
  // the first time, but saving it again takes the update path above and stores 0.5.
  const engine::Color opaque{sms.defaultColor.r, sms.defaultColor.g, sms.defaultColor.b, 1.0f};
  settingsList.emplace_back(sms.mapZone, engine::Curve(sms.redChannel.Keys()), engine::Curve(sms.greenChannel.Keys()),
                            engine::Curve(sms.blueChannel.Keys()), opaque, sms.defaultIntensity, sms.saturation,
                            sms.heroLightColor);
}

}  // namespace Tolvane

REFLECT_RECORD(SceneManagerSettings) {
  REFLECT_FIELD(mapZone);
  REFLECT_FIELD(defaultColor);
  REFLECT_FIELD(defaultIntensity);
  REFLECT_FIELD(saturation);
  REFLECT_FIELD(redChannel);
  REFLECT_FIELD(greenChannel);
  REFLECT_FIELD(blueChannel);
  REFLECT_FIELD(heroLightColor);
}

REFLECT_TYPE_NAMED(Tolvane::SceneDefaultSettings, engine::Object, "Tolvane.SceneDefaultSettings") {
  REFLECT_FIELD(selection);
  REFLECT_FIELD(settingsList);
}
