/*
 * Resolves the reference once and blends only if a snapshot comes back.
 */
#include "persistence/AudioMixerExtensions.h"

#include "engine/audio/Snapshot.h"

void AudioMixerExtensions::TransitionToSafe(const engine::Ref<engine::Snapshot>& snapshot, float timeToReach) {
  if (engine::Snapshot* target = snapshot.Get()) target->BlendTo(timeToReach);
}
