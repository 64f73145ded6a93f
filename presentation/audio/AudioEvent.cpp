/*
 * Plays one clip through a pooled sound source with a random pitch, and holds the pitch draw that
 * AudioEventRandom shares. Settings go onto the spawned copy, so the template keeps its own volume
 * and pitch.
 */
#include "presentation/audio/AudioEvent.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPoolExtensions.h"
#include "presentation/audio/AudioPitch.h"

REFLECT_RECORD(AudioEvent) {
  REFLECT_FIELD(Clip);
  REFLECT_FIELD(PitchMin);
  REFLECT_FIELD(PitchMax);
  REFLECT_FIELD(Volume);
}

namespace audio_detail {

float SelectPitch(float pitchMin, float pitchMax) {
  if (engine::Math::Approximately(pitchMin, pitchMax)) return pitchMax;
  return engine::Random::Float(pitchMin, pitchMax);
}

}  // namespace audio_detail

// Puts volume and pitch back to their starting values but leaves Clip alone.
void AudioEvent::Reset() {
  Volume = 1.0f;
  PitchMin = 0.75f;
  PitchMax = 1.25f;
}

float AudioEvent::SelectPitch() const { return audio_detail::SelectPitch(PitchMin, PitchMax); }

void AudioEvent::SpawnAndPlayOneShot(engine::SoundSource* audioSourceTemplate, engine::Vec3 position) const {
  // Volumes just above zero but under Epsilon count as silent too, and no copy is spawned for
  // them.
  if (!Clip || Volume < engine::Math::Epsilon || audioSourceTemplate == nullptr) return;
  engine::SoundSource* source = ObjectPoolExtensions::Spawn(audioSourceTemplate, position, engine::Quat());
  if (source == nullptr) return;
  source->volume = Volume;
  source->pitch = SelectPitch();
  source->PlayOnce(Clip);
}
