#include "services/PS5VibrationData.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(PS5VibrationData, engine::Object) {
  REFLECT_FIELD(vibrationClip);
  REFLECT_FIELD(audioClip);
}

engine::SoundClip* PS5VibrationData::GetClip() const {
  if (engine::SoundClip* clip = vibrationClip.Get()) return clip;
  return audioClip.Get();
}
