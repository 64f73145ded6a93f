// Registration of the sound source and of the audio assets, so that scene files can name them
// and copies keep their clip, group and settings. The playback clock is run-time state: a copy
// starts stopped at time 0.

#include "engine/audio/Mixer.h"
#include "engine/audio/MixerGroup.h"
#include "engine/audio/Snapshot.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/Reflect.h"

REFLECT_ENUM(engine::RolloffMode, "RolloffMode") {
  REFLECT_ENUM_VALUE(Logarithmic);
  REFLECT_ENUM_VALUE(Linear);
  REFLECT_ENUM_VALUE(Custom);
}

// Assets made by their owners' calls, never by name.
REFLECT_TYPE(engine::SoundClip, engine::Object) {
  REFLECT_READONLY_PROPERTY(length, Length);
  REFLECT_READONLY_PROPERTY(samples, Samples);
  REFLECT_READONLY_PROPERTY(frequency, Frequency);
  REFLECT_READONLY_PROPERTY(channels, Channels);
  REFLECT_NO_FACTORY();
}
REFLECT_TYPE(engine::Mixer, engine::Object) { REFLECT_NO_FACTORY(); }
REFLECT_TYPE(engine::MixerGroup, engine::Object) { REFLECT_NO_FACTORY(); }
REFLECT_TYPE(engine::Snapshot, engine::Object) { REFLECT_NO_FACTORY(); }

REFLECT_TYPE(engine::SoundSource, engine::Component) {
  REFLECT_PROPERTY(enabled, Enabled, SetEnabled);
  REFLECT_FIELD(clip);
  REFLECT_FIELD(volume);
  REFLECT_FIELD(pitch);
  REFLECT_FIELD(loop);
  REFLECT_FIELD(mute);
  REFLECT_FIELD(playOnEnable);
  REFLECT_FIELD(ignorePause);
  REFLECT_FIELD(outputGroup);
  REFLECT_FIELD(rolloffMode);
  REFLECT_FIELD(minDistance);
  REFLECT_FIELD(maxDistance);
  REFLECT_PROPERTY(time, Time, SetTime);
  REFLECT_PROPERTY(samplePosition, SamplePosition, SetSamplePosition);
  REFLECT_METHOD(Play);
  REFLECT_METHOD(Stop);
  REFLECT_METHOD(Pause);
  REFLECT_METHOD(UnPause);
}
