/*
 * Draws a pitch between the two bounds on creation and sets it on the object's sound source; an
 * object without a source is left as it is.
 */
#include "presentation/audio/AudioSourcePitchRandomizer.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(AudioSourcePitchRandomizer, engine::Component) {
  REFLECT_FIELD(pitchLower);
  REFLECT_FIELD(pitchUpper);
}

void AudioSourcePitchRandomizer::OnCreate() {
  audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  if (engine::SoundSource* source = audioSource.Get()) source->pitch = engine::Random::Float(pitchLower, pitchUpper);
}
