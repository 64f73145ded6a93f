#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Snapshot;
}

// Helpers on the audio mixer.
class AudioMixerExtensions final {
 public:
  AudioMixerExtensions() = delete;

  // Blends to the snapshot over `timeToReach` seconds; a missing (or destroyed) snapshot is
  // skipped without a message, since callers pass optional scene references.
  static void TransitionToSafe(const engine::Ref<engine::Snapshot>& snapshot, float timeToReach);
};
