#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Mixer;
}

// Silences one exposed mixer parameter while enabled and puts back the level it found.
class MuteAudioChannel : public engine::Component {
 public:
  // The mixer's lowest level, written for a level of 0 or less.
  static constexpr float MixerFloorDecibels = -80.0f;

  engine::Ref<engine::Mixer> mixer;
  std::string exposedProperty = "volActors";
  float initialVolume = 0.0f;

  // Linear 0..1: 1 without a mixer (or without the parameter). Writing needs a mixer.
  float Volume() const;
  void SetVolume(float linear);

  static float DecibelToLinear(float dB);
  // -144 dB for 0 and below.
  static float LinearToDecibel(float linear);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
