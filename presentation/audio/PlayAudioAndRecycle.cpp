/*
 * Ties a pooled object's life to its sound: enabling starts the source, and a check on each frame
 * recycles the object after playback.
 */
#include "presentation/audio/PlayAudioAndRecycle.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPoolExtensions.h"

REFLECT_TYPE(PlayAudioAndRecycle, engine::Component) { REFLECT_FIELD(audioSource); }

void PlayAudioAndRecycle::OnEnable() {
  if (engine::SoundSource* source = audioSource.Get()) source->Play();
}

void PlayAudioAndRecycle::OnFrame() {
  const engine::SoundSource* source = audioSource.Get();
  // A missing source does not count as finished.
  if (source != nullptr && !source->IsPlaying()) ObjectPoolExtensions::Recycle(&Object());
}
