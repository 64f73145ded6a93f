#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class SoundClip;
class SoundSource;
}  // namespace engine

// A data asset: clips drawn by weight, with a pitch range.
class RandomAudioClipTable : public engine::Object {
 public:
  struct Option {
    engine::Ref<engine::SoundClip> Clip;
    float Weight = 1.0f;
  };

  std::vector<Option> options;
  float pitchMin = 1.0f;
  float pitchMax = 1.0f;

  // None without options; the only option whatever its weight; else a draw by weight, where
  // a draw that no earlier option takes (all weights 0 among them) gives the last clip.
  engine::SoundClip* SelectClip() const;
  float SelectPitch() const;
  // Plays a drawn clip once on the source at a drawn pitch, leaving its volume; nothing for a
  // missing source or clip.
  void PlayOneShotUnsafe(engine::SoundSource* audioSource) const;
};
