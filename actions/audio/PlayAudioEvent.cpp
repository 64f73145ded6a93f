/*
 * Fills an AudioEvent from the parameters and has it play through the prefab's sound source at a
 * worked-out position. All of this happens in OnEnter, so a parameter changed later in the state
 * has no effect until the state is entered again.
 */
#include "actions/audio/PlayAudioEvent.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "presentation/audio/AudioEvent.h"

REFLECT_ACTION(PlayAudioEvent, engine::Action) {
  REFLECT_FIELD(audioClip);
  REFLECT_FIELD(pitchMin);
  REFLECT_FIELD(pitchMax);
  REFLECT_FIELD(volume);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(spawnPoint);
  REFLECT_FIELD(spawnPosition);
}

void PlayAudioEvent::Reset() {
  audioClip = engine::AssetParam<engine::Object>();
  pitchMin = engine::FloatParam(1.0f);
  pitchMax = engine::FloatParam(1.0f);
  volume = engine::FloatParam(1.0f);
  audioPlayerPrefab = engine::AssetParam<engine::Object>();
  spawnPoint = engine::OwnerObject();
  spawnPosition = engine::Vec3Param();
}

void PlayAudioEvent::OnEnter() {
  AudioEvent audioEvent;
  audioEvent.Clip = engine::Ref<engine::SoundClip>(dynamic_cast<engine::SoundClip*>(audioClip.Get()));
  audioEvent.PitchMin = pitchMin.Value();
  audioEvent.PitchMax = pitchMax.Value();
  audioEvent.Volume = volume.Value();
  engine::Object* prefab = audioPlayerPrefab.Get();
  // Without a prefab nothing is spawned or played, whatever the clip.
  if (prefab == nullptr) return;
  engine::Vec3 position = spawnPosition.Value();
  // A point at (2, 0, 0) with spawnPosition (0, 1, 0) gives (2, 1, 0); with no point, (0, 1, 0) is
  // used as it stands.
  if (const engine::SceneObject* point = spawnPoint.Resolve(*this)) position += point->Transform().Position();
  audioEvent.SpawnAndPlayOneShot(dynamic_cast<engine::SoundSource*>(prefab), position);
}
