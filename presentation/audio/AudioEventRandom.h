#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {
class SoundClip;
class SoundSource;
}  // namespace engine

// A list of clips, one drawn per play, with a pitch range and a volume: a plain value.
// Members start at the authoring defaults.
struct AudioEventRandom {
  std::vector<engine::Ref<engine::SoundClip>> Clips;
  float PitchMin = 0.75f;
  float PitchMax = 1.25f;
  float Volume = 1.0f;

  void Reset();
  float SelectPitch() const;
  // Draws one clip uniformly and plays it as AudioEvent does; an empty list plays nothing.
  void SpawnAndPlayOneShot(engine::SoundSource* audioSourceTemplate, engine::Vec3 position) const;
};
