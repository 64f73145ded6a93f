#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// One console pad's haptic clip with the audio clip it was made from. Vibration data only
// refers to it; nothing on this system plays it. A data asset.
class PS5VibrationData : public engine::Object {
 public:
  engine::Ref<engine::SoundClip> vibrationClip;
  engine::Ref<engine::SoundClip> audioClip;

  // The clip to play: the haptic clip, else the linked audio clip; null when neither is set.
  engine::SoundClip* GetClip() const;
};
