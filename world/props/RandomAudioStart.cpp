/*
 * Draws a delay between timeMin and timeMax at start, adds up frame time until it is reached, then
 * plays the source once.
 */
#include "world/props/RandomAudioStart.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(RandomAudioStart, engine::Component) {
  REFLECT_FIELD(audioSource);
  REFLECT_FIELD(timeMin);
  REFLECT_FIELD(timeMax);
  REFLECT_FIELD_NOSAVE(time);
  REFLECT_FIELD_NOSAVE(timer);
  REFLECT_FIELD_NOSAVE(started);
}

void RandomAudioStart::OnStart() {
  if (!audioSource) audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  time = engine::Random::Float(timeMin, timeMax);
}

void RandomAudioStart::OnFrame() {
  if (started) return;
  // Tested before the frame's time is added, so a delay of 0 plays on the first frame.
  if (timer >= time) {
    if (engine::SoundSource* source = audioSource.Get()) source->Play();
    // Set even without a source, which ends the counting.
    started = true;
  } else {
    timer += engine::Time::Delta();
  }
}
