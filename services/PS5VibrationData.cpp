/*
 * Registers the vibration asset's fields for reflection and picks the clip that the asset converts
 * to.
 */
#include "services/PS5VibrationData.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD_NAMED(AssetLinker<engine::SoundClip>, "AssetLinker<SoundClip>") {
  REFLECT_FIELD(guid);
  REFLECT_FIELD(asset);
}

REFLECT_TYPE(Tolvane::PS5::PS5VibrationData, engine::Object) {
  REFLECT_FIELD(vibrationClip);
  REFLECT_FIELD(audioClipSource);
  REFLECT_FIELD(preventOverride);
}

namespace Tolvane::PS5 {

// A missing haptic clip falls through to the linked source, whose result may be null.
PS5VibrationData::operator engine::SoundClip*() const {
  if (engine::SoundClip* clip = vibrationClip.Get()) return clip;
  return ClipSource();
}

}  // namespace Tolvane::PS5
