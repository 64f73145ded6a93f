#pragma once

#include "engine/core/Vec3.h"

namespace engine {
class SoundSource;
}
class RandomAudioClipTable;

// The table's plays as calls that accept a missing table (nothing is played).
class RandomAudioClipTableExtensions final {
 public:
  RandomAudioClipTableExtensions() = delete;

  static void PlayOneShot(const RandomAudioClipTable* table, engine::SoundSource* audioSource);
  // The clip is drawn first, then a pooled copy of the template at `position` plays it once at
  // the table's pitch and full volume. The copy goes back to the pool through a component on
  // the template.
  static void SpawnAndPlayOneShot(const RandomAudioClipTable* table, engine::SoundSource* audioSourceTemplate,
                                  engine::Vec3 position);
};
