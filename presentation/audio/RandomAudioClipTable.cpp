/*
 * Picks a clip with a chance proportional to its weight, picks a pitch from the range, and plays
 * the two on a source the caller supplies. The pitch stays on that source afterwards.
 */
#include "presentation/audio/RandomAudioClipTable.h"

#include <cstddef>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "presentation/audio/AudioPitch.h"

REFLECT_RECORD_NAMED(RandomAudioClipTable::Option, "RandomAudioClipTable.Option") {
  REFLECT_FIELD(Clip);
  REFLECT_FIELD(Weight);
}

REFLECT_TYPE(RandomAudioClipTable, engine::Object) {
  REFLECT_FIELD(options);
  REFLECT_FIELD(pitchMin);
  REFLECT_FIELD(pitchMax);
}

engine::SoundClip* RandomAudioClipTable::SelectClip() const {
  if (options.empty()) return nullptr;
  if (options.size() == 1) return options[0].Clip.Get();
  float total = 0.0f;
  for (const Option& option : options) total += option.Weight;
  const float r = engine::Random::Float(0.0f, total);
  float sum = 0.0f;
  // With weights 1, 2 and 1 the total is 4: a draw of 0.5 takes the first clip, 2.5 the second
  // (running sum 3), and 3.5 falls through to the last.
  for (std::size_t i = 0; i + 1 < options.size(); ++i) {
    sum += options[i].Weight;
    // The strict comparison keeps a leading option of weight 0 from winning on a draw of exactly
    // 0.
    if (r < sum) return options[i].Clip.Get();
  }
  return options.back().Clip.Get();
}

float RandomAudioClipTable::SelectPitch() const { return audio_detail::SelectPitch(pitchMin, pitchMax); }

void RandomAudioClipTable::PlayOneShotUnsafe(engine::SoundSource* audioSource) const {
  if (audioSource == nullptr) return;
  engine::SoundClip* clip = SelectClip();
  if (clip == nullptr) return;
  audioSource->pitch = SelectPitch();
  audioSource->PlayOnce(engine::Ref<engine::SoundClip>(clip));
}
