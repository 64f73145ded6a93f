/*
 * Counts frames from each enable and, past a minimum, recycles the object as soon as its source is
 * missing or silent. Stopping only halts the source; the frame check then does the recycling.
 */
#include "presentation/audio/SpawnableAudioSource.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPoolExtensions.h"

REFLECT_TYPE(SpawnableAudioSource, engine::Component) {
  REFLECT_FIELD_NOSAVE(framesPassed);
  REFLECT_METHOD(Stop);
}

void SpawnableAudioSource::OnCreate() {
  audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
}

// A pooled object is reused, so the count has to restart here.
void SpawnableAudioSource::OnEnable() { framesPassed = 0; }

void SpawnableAudioSource::OnFrame() {
  ++framesPassed;
  // With a minimum of 5, frames 1 to 5 return here and the sixth is the first to look at the
  // source.
  if (framesPassed <= MinimumFrames) return;
  const engine::SoundSource* source = audioSource.Get();
  if (source == nullptr || !source->IsPlaying()) ObjectPoolExtensions::Recycle(&Object());
}

void SpawnableAudioSource::Stop() {
  if (engine::SoundSource* source = audioSource.Get()) source->Stop();
}
