/*
 * Controls the audio source already on an object: plays clips, fades or reads its volume, and
 * switches it on or off. The source is looked up on entry; actions that run over several frames
 * keep it in a reference and test that again on each call, since the source can vanish during a
 * stay. The one-step actions finish on entry even without a source, while AudioPlayV2 and
 * FadeAudio normally finish from OnFrame.
 */
#include "actions/presentation/AudioSourceActions.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "actions/presentation/ClipDraw.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(AudioPlayRandom, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(audioClips);
  REFLECT_FIELD(weights);
  REFLECT_FIELD(pitchMin);
  REFLECT_FIELD(pitchMax);
}

REFLECT_ACTION(AudioPlayRandomSingle, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(audioClip);
  REFLECT_FIELD(pitchMin);
  REFLECT_FIELD(pitchMax);
}

REFLECT_ACTION(AudioPlayV2, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(volume);
  REFLECT_FIELD(oneShotClip);
  REFLECT_FIELD(finishedEvent);
}

REFLECT_ACTION(FadeAudio, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(startVolume);
  REFLECT_FIELD(endVolume);
  REFLECT_FIELD(time);
}

REFLECT_ACTION(GetAudioVolume, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(storeVolume);
  REFLECT_FIELD(everyFrame);
}

REFLECT_ACTION(SetAudioSource, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(active);
}

namespace {

engine::SoundClip* AsClip(const engine::AssetParam<engine::Object>& param) {
  // The cast gives null both for an empty parameter and for an object that is not a clip, so
  // callers need one test.
  return dynamic_cast<engine::SoundClip*>(param.Get());
}

engine::SoundSource* SourceOf(const engine::ObjectParam& param) {
  engine::SceneObject* object = param.Get();
  return object != nullptr ? object->Get<engine::SoundSource>() : nullptr;
}

}  // namespace

// ---- Random clips on the object's source ----

AudioPlayRandom::AudioPlayRandom() {
  pitchMin = engine::FloatParam(1.0f);
  pitchMax = engine::FloatParam(2.0f);
}

void AudioPlayRandom::Reset() {
  gameObject = engine::ObjectParam();
  audioClips.assign(3, engine::Ref<engine::SoundClip>());
  weights = engine::ArrayParam<engine::FloatParam>(
      {engine::FloatParam(1.0f), engine::FloatParam(1.0f), engine::FloatParam(1.0f)});
  pitchMin = engine::FloatParam(1.0f);
  pitchMax = engine::FloatParam(1.0f);
}

void AudioPlayRandom::OnEnter() {
  if (!audioClips.empty()) {
    if (engine::SoundSource* source = SourceOf(gameObject)) {
      const int index = DrawClip(*this, weights, audioClips.size());
      // Pitch is changed only when a clip will play; a failed draw or an empty slot leaves the
      // source as it was.
      if (index >= 0 && audioClips[index]) {
        source->pitch = engine::Random::Float(pitchMin.Value(), pitchMax.Value());
        source->PlayOnce(audioClips[index]);
      }
    }
  }
  Finish();
}

AudioPlayRandomSingle::AudioPlayRandomSingle() {
  pitchMin = engine::FloatParam(1.0f);
  pitchMax = engine::FloatParam(2.0f);
}

void AudioPlayRandomSingle::Reset() {
  gameObject = engine::ObjectParam();
  audioClip = engine::AssetParam<engine::Object>();
  pitchMin = engine::FloatParam(1.0f);
  pitchMax = engine::FloatParam(1.0f);
}

void AudioPlayRandomSingle::OnEnter() {
  if (engine::SoundSource* source = SourceOf(gameObject)) {
    // Unlike in AudioPlayRandom, the pitch changes even when there is no clip to play.
    source->pitch = engine::Random::Float(pitchMin.Value(), pitchMax.Value());
    if (engine::SoundClip* clip = AsClip(audioClip)) source->PlayOnce(engine::Ref<engine::SoundClip>(clip));
  }
  Finish();
}

// ---- Playing to the end ----

void AudioPlayV2::Reset() {
  gameObject = engine::OwnerObject();
  volume = engine::FloatParam(1.0f);
  oneShotClip = engine::AssetParam<engine::Object>();
  finishedEvent = engine::EventRef();
}

void AudioPlayV2::OnEnter() {
  audio_ = engine::Ref<engine::SoundSource>(FSMUtility::GetSafe<engine::SoundSource>(gameObject, *this));
  engine::SoundSource* source = audio_.Get();
  if (source == nullptr) {
    Finish();
    return;
  }
  if (engine::SoundClip* clip = AsClip(oneShotClip)) {
    // An unset volume means full volume here, while below it leaves the source's own volume alone.
    // There is no Finish because OnFrame waits for the sound to end.
    source->PlayOnce(engine::Ref<engine::SoundClip>(clip), volume.IsNone() ? 1.0f : volume.Value());
    return;
  }
  // A source already playing is not restarted; the action joins it and waits for its end.
  if (!source->IsPlaying()) source->Play();
  if (!volume.IsNone()) source->volume = volume.Value();
}

void AudioPlayV2::OnFrame() {
  engine::SoundSource* source = audio_.Get();
  // A source lost while playing ends the action without finishedEvent, which is sent only when the
  // source is seen to have stopped.
  if (source == nullptr) {
    Finish();
    return;
  }
  if (source->IsPlaying()) {
    if (!volume.IsNone() && volume.Value() != source->volume) source->volume = volume.Value();
    return;
  }
  SendEvent(finishedEvent);
  Finish();
}

// ---- Volume ----

void FadeAudio::Reset() {
  gameObject = engine::OwnerObject();
  startVolume = engine::FloatParam(1.0f);
  endVolume = engine::FloatParam(0.0f);
  time = engine::FloatParam(1.0f);
}

void FadeAudio::OnEnter() {
  // The direction is fixed on entry and tells OnFrame which side of endVolume counts as arrived.
  // Equal volumes count as upward, so the first frame finishes.
  fadingDown_ = startVolume.Value() > endVolume.Value();
  source_ = engine::Ref<engine::SoundSource>(FSMUtility::GetSafe<engine::SoundSource>(gameObject, *this));
  if (engine::SoundSource* source = source_.Get()) source->volume = startVolume.Value();
}

void FadeAudio::OnFrame() {
  engine::SoundSource* source = source_.Get();
  if (source == nullptr) return;
  const float end = endVolume.Value();
  const float seconds = time.Value();
  // A fade of no length would divide by zero and never arrive: it ends at once.
  if (!(seconds > 0.0f)) {
    source->volume = end;
    Finish();
    return;
  }
  // Each frame adds its share of the whole change: from 1 to 0 over 2 seconds with frames of 0.5
  // the step is -0.25, giving 0.75, 0.5, 0.25 and 0. The step builds on the source's present
  // volume, so another writer would shift the fade.
  source->volume += (end - startVolume.Value()) * (engine::Time::Delta() / seconds);
  if ((!fadingDown_ && source->volume >= end) || (fadingDown_ && source->volume <= end)) {
    source->volume = end;
    Finish();
  }
}

void FadeAudio::OnExit() {
  // Matters when the state is left early: a fade to 0 cut off at 0.6 drops straight to 0.
  if (engine::SoundSource* source = source_.Get()) source->volume = endVolume.Value();
}

void GetAudioVolume::Reset() {
  gameObject = engine::OwnerObject();
  storeVolume = engine::FloatParam();
  everyFrame = false;
}

void GetAudioVolume::OnEnter() {
  source_ = engine::Ref<engine::SoundSource>(FSMUtility::GetSafe<engine::SoundSource>(gameObject, *this));
  Store();
  if (!everyFrame) Finish();
}

void GetAudioVolume::OnFrame() { Store(); }

void GetAudioVolume::Store() {
  // Without a source storeVolume keeps its last value rather than turning to 0.
  if (const engine::SoundSource* source = source_.Get()) storeVolume.SetValue(source->volume);
}

void SetAudioSource::Reset() {
  gameObject = engine::OwnerObject();
  active = engine::BoolParam(false);
}

void SetAudioSource::OnEnter() {
  if (engine::SoundSource* source = FSMUtility::GetSafe<engine::SoundSource>(gameObject, *this)) {
    source->SetEnabled(active.Value());
  }
  Finish();
}
