/*
 * Picks one clip from a list and hands it, with the shared pitch range and volume, to a temporary
 * AudioEvent, which does the checks, the spawning and the playing.
 */
#include "presentation/audio/AudioEventRandom.h"

#include <cstddef>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "presentation/audio/AudioEvent.h"
#include "presentation/audio/AudioPitch.h"

REFLECT_RECORD(AudioEventRandom) {
  REFLECT_FIELD(Clips);
  REFLECT_FIELD(PitchMin);
  REFLECT_FIELD(PitchMax);
  REFLECT_FIELD(Volume);
}

void AudioEventRandom::Reset() {
  Volume = 1.0f;
  PitchMin = 0.75f;
  PitchMax = 1.25f;
}

float AudioEventRandom::SelectPitch() const { return audio_detail::SelectPitch(PitchMin, PitchMax); }

void AudioEventRandom::SpawnAndPlayOneShot(engine::SoundSource* audioSourceTemplate, engine::Vec3 position) const {
  if (Clips.empty()) return;
  AudioEvent single;
  // The count is passed as the upper bound, so three clips must yield 0, 1 or 2. An empty entry
  // that is drawn plays nothing; there is no second draw.
  single.Clip = Clips[static_cast<std::size_t>(engine::Random::Int(0, static_cast<int>(Clips.size())))];
  single.PitchMin = PitchMin;
  single.PitchMax = PitchMax;
  single.Volume = Volume;
  single.SpawnAndPlayOneShot(audioSourceTemplate, position);
}
