/*
 * Holds one mixer parameter at silence, keeping its level as a linear factor although the mixer
 * stores decibels. Enabling reads the level before it writes zero, and disabling converts the
 * remembered level back.
 */
#include "presentation/audio/MuteAudioChannel.h"

#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(MuteAudioChannel, engine::Component) {
  REFLECT_FIELD(mixer);
  REFLECT_FIELD(exposedProperty);
  REFLECT_FIELD(initialVolume);
  REFLECT_PROPERTY(Volume, Volume, SetVolume);
}

// Twenty decibels are a factor of ten in amplitude: 0 dB gives 1, -20 dB gives 0.1 and -80 dB
// gives 0.0001.
float MuteAudioChannel::DecibelToLinear(float dB) { return std::pow(10.0f, dB / 20.0f); }

float MuteAudioChannel::LinearToDecibel(float linear) {
  // The negated test also catches NaN, for which a plain comparison with zero would be false.
  if (!(linear > 0.0f)) return -144.0f;
  return 20.0f * std::log10(linear);
}

float MuteAudioChannel::Volume() const {
  const engine::Mixer* m = mixer.Get();
  if (m == nullptr) return 1.0f;
  return DecibelToLinear(m->GetFloat(exposedProperty).value_or(0.0f));
}

void MuteAudioChannel::SetVolume(float linear) {
  engine::Mixer* m = mixer.Get();
  if (m == nullptr) return;
  // A level of 0 or below (or NaN) has no logarithm: the mixer's floor stands in for it.
  (void)m->SetFloat(exposedProperty, linear > 0.0f ? LinearToDecibel(linear) : MixerFloorDecibels);
}

void MuteAudioChannel::OnEnable() {
  if (!mixer) return;
  initialVolume = Volume();
  SetVolume(0.0f);
}

void MuteAudioChannel::OnDisable() { SetVolume(initialVolume); }
