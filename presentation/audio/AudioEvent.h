#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {
class SoundClip;
class SoundSource;
}  // namespace engine

// One clip with a pitch range and a volume: a plain value kept inside many components.
// Members start at the authoring defaults.
struct AudioEvent {
  engine::Ref<engine::SoundClip> Clip;
  float PitchMin = 0.75f;
  float PitchMax = 1.25f;
  float Volume = 1.0f;

  void Reset();
  float SelectPitch() const;
  // Plays the clip once through a pooled copy of `audioSourceTemplate` at `position`. Nothing
  // without a clip or template, or with a volume of zero or less. The copy goes back to the
  // pool through a component on the template.
  void SpawnAndPlayOneShot(engine::SoundSource* audioSourceTemplate, engine::Vec3 position) const;
};
