/*
 * Offers a clip table's plays to callers that may have no table: one on a source they already
 * hold, the other on a copy spawned at a position.
 */
#include "presentation/audio/RandomAudioClipTableExtensions.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Quat.h"
#include "foundation/ObjectPoolExtensions.h"
#include "presentation/audio/RandomAudioClipTable.h"

void RandomAudioClipTableExtensions::PlayOneShot(const RandomAudioClipTable* table, engine::SoundSource* audioSource) {
  if (table == nullptr) return;
  table->PlayOneShotUnsafe(audioSource);
}

void RandomAudioClipTableExtensions::SpawnAndPlayOneShot(const RandomAudioClipTable* table,
                                                         engine::SoundSource* audioSourceTemplate,
                                                         engine::Vec3 position) {
  if (table == nullptr || audioSourceTemplate == nullptr) return;
  // Drawing before spawning means that a table yielding no clip takes no copy from the pool.
  engine::SoundClip* clip = table->SelectClip();
  if (clip == nullptr) return;
  engine::SoundSource* source = ObjectPoolExtensions::Spawn(audioSourceTemplate, position, engine::Quat());
  if (source == nullptr) return;
  // Both values are written on each spawn, so a reused copy does not play with settings left from
  // earlier.
  source->pitch = table->SelectPitch();
  source->volume = 1.0f;
  source->PlayOnce(engine::Ref<engine::SoundClip>(clip));
}
