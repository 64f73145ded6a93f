/*
 * Plays a sound on a pooled copy of a template object placed at a spawn point. The base class owns
 * the timing: OnEnter or OnFrame decides when the delay is over, calls the virtual Play and then
 * finishes the action, so a Play that returns early still ends it. The three subclasses supply
 * Play, which checks its inputs, takes a copy through SpawnPlayer and sets pitch and volume on the
 * copy's audio source.
 */
#include "actions/presentation/AudioPlayerOneShot.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "actions/presentation/ClipDraw.h"
#include "foundation/ObjectPool.h"
#include "input/Vibration/VibrationDataAsset.h"
#include "input/Vibration/VibrationManager.h"

// The address of an inherited member has the base class's pointer type, so the cast turns it into
// a pointer to a member of Self, the action being listed. It serves the fields of
// PooledOneShotPlayer; a class's own fields need only REFLECT_FIELD.
#define EMBERWAKE_PLAYER_FIELD(f) reflect.Field(#f, static_cast<decltype(Self::f) Self::*>(&Self::f))

REFLECT_ACTION(AudioPlayerOneShot, engine::Action) {
  EMBERWAKE_PLAYER_FIELD(audioPlayer);
  EMBERWAKE_PLAYER_FIELD(spawnPoint);
  REFLECT_FIELD(audioClips);
  REFLECT_FIELD(weights);
  EMBERWAKE_PLAYER_FIELD(pitchMin);
  EMBERWAKE_PLAYER_FIELD(pitchMax);
  EMBERWAKE_PLAYER_FIELD(volume);
  EMBERWAKE_PLAYER_FIELD(delay);
  EMBERWAKE_PLAYER_FIELD(storePlayer);
}

REFLECT_ACTION(AudioPlayerOneShotSingle, engine::Action) {
  EMBERWAKE_PLAYER_FIELD(audioPlayer);
  EMBERWAKE_PLAYER_FIELD(spawnPoint);
  REFLECT_FIELD(audioClip);
  EMBERWAKE_PLAYER_FIELD(pitchMin);
  EMBERWAKE_PLAYER_FIELD(pitchMax);
  EMBERWAKE_PLAYER_FIELD(volume);
  EMBERWAKE_PLAYER_FIELD(delay);
  EMBERWAKE_PLAYER_FIELD(storePlayer);
}

REFLECT_ACTION(AudioPlayerOneShotSingleV2, engine::Action) {
  EMBERWAKE_PLAYER_FIELD(audioPlayer);
  EMBERWAKE_PLAYER_FIELD(spawnPoint);
  REFLECT_FIELD(audioClip);
  REFLECT_FIELD(vibrationDataAsset);
  REFLECT_FIELD(playVibration);
  EMBERWAKE_PLAYER_FIELD(pitchMin);
  EMBERWAKE_PLAYER_FIELD(pitchMax);
  EMBERWAKE_PLAYER_FIELD(volume);
  EMBERWAKE_PLAYER_FIELD(delay);
  EMBERWAKE_PLAYER_FIELD(storePlayer);
}

namespace {

engine::SoundClip* AsClip(const engine::AssetParam<engine::Object>& param) {
  return dynamic_cast<engine::SoundClip*>(param.Get());
}

}  // namespace

// ---- Delay and spawning ----

void PooledOneShotPlayer::OnEnter() {
  timer_ = 0.0f;
  if (delay.Value() == 0.0f) {
    Play();
    Finish();
  }
}

void PooledOneShotPlayer::OnFrame() {
  const float wait = delay.Value();
  // A zero delay was dealt with on entry. The negated test also turns away NaN, which a test for
  // wait <= 0 would let through.
  if (!(wait > 0.0f)) return;
  if (timer_ < wait) timer_ += engine::Time::Delta();
  // Tested again after adding, so the sound starts in the frame that reaches the delay: 0.5 with
  // steps of 0.2 gives 0.2, 0.4, 0.6 and plays on the third frame.
  if (timer_ < wait) return;
  Play();
  Finish();
}

engine::SoundSource* PooledOneShotPlayer::SpawnPlayer() {
  engine::SceneObject* prefab = audioPlayer.Get();
  const engine::SceneObject* point = spawnPoint.Get();
  if (prefab == nullptr || point == nullptr) return nullptr;
  engine::SceneObject* copy =
      ObjectPool::Spawn(prefab, point->Transform().Position(), engine::Quat::Euler(0.0f, 1.0f, 0.0f));
  // Written even when no copy came back, so an earlier play's copy does not linger here; the early
  // return above leaves the stored value untouched.
  storePlayer.SetValue(engine::Ref<engine::SceneObject>(copy));
  return copy != nullptr ? copy->Get<engine::SoundSource>() : nullptr;
}

// ---- The three players ----

AudioPlayerOneShot::AudioPlayerOneShot() {
  pitchMin = engine::FloatParam(1.0f);
  pitchMax = engine::FloatParam(2.0f);
}

void AudioPlayerOneShot::Reset() {
  spawnPoint = engine::ObjectParam();
  audioClips.assign(3, engine::Ref<engine::SoundClip>());
  weights = engine::ArrayParam<engine::FloatParam>(
      {engine::FloatParam(1.0f), engine::FloatParam(1.0f), engine::FloatParam(1.0f)});
  pitchMin = engine::FloatParam(1.0f);
  pitchMax = engine::FloatParam(1.0f);
  volume = engine::FloatParam(1.0f);
}

void AudioPlayerOneShot::Play() {
  // Checked before spawning, so an empty list takes no copy from the pool.
  if (audioClips.empty()) return;
  engine::SoundSource* source = SpawnPlayer();
  if (source == nullptr) return;
  const int index = DrawClip(*this, weights, audioClips.size());
  // A negative index or an empty slot plays nothing, though the copy is already spawned and still
  // gets its volume.
  if (index >= 0 && audioClips[index]) {
    source->pitch = engine::Random::Float(pitchMin.Value(), pitchMax.Value());
    source->PlayOnce(audioClips[index]);
  }
  source->volume = volume.Value();
}

AudioPlayerOneShotSingle::AudioPlayerOneShotSingle() { volume = engine::FloatParam(1.0f); }

void AudioPlayerOneShotSingle::Reset() {
  spawnPoint = engine::ObjectParam();
  pitchMin = engine::FloatParam(1.0f);
  pitchMax = engine::FloatParam(1.0f);
  volume = engine::FloatParam(1.0f);
}

void AudioPlayerOneShotSingle::Play() {
  // Unset parameters or a missing spawn point end quietly; only a template parameter that is in
  // use but empty is logged.
  if (audioPlayer.IsNone() || spawnPoint.IsNone() || spawnPoint.Get() == nullptr) return;
  if (audioPlayer.Get() == nullptr) {
    Log(engine::LogLevel::Error, "AudioPlayer object not set!");
    return;
  }
  engine::SoundSource* source = SpawnPlayer();
  if (source == nullptr) return;
  source->pitch = engine::Random::Float(pitchMin.Value(), pitchMax.Value());
  source->volume = volume.Value();
  if (engine::SoundClip* clip = AsClip(audioClip)) source->PlayOnce(engine::Ref<engine::SoundClip>(clip));
}

AudioPlayerOneShotSingleV2::AudioPlayerOneShotSingleV2() { volume = engine::FloatParam(1.0f); }

void AudioPlayerOneShotSingleV2::Reset() {
  spawnPoint = engine::ObjectParam();
  pitchMin = engine::FloatParam(1.0f);
  pitchMax = engine::FloatParam(1.0f);
  volume = engine::FloatParam(1.0f);
  playVibration = engine::BoolParam();
}

void AudioPlayerOneShotSingleV2::Play() {
  if (audioClip.Get() == nullptr) return;
  if (audioPlayer.IsNone() || audioPlayer.Get() == nullptr) {
    Log(engine::LogLevel::Error, "AudioPlayer object not set!");
    return;
  }
  if (spawnPoint.IsNone() || spawnPoint.Get() == nullptr) return;
  engine::SoundSource* source = SpawnPlayer();
  engine::SoundClip* clip = AsClip(audioClip);
  if (source == nullptr || clip == nullptr) return;
  source->pitch = engine::Random::Float(pitchMin.Value(), pitchMax.Value());
  source->volume = volume.Value();
  source->PlayOnce(engine::Ref<engine::SoundClip>(clip));
  // Reached only after the clip has been started, so a play that stops early gives no vibration
  // either. An empty parameter or another kind of object makes the cast null and is skipped.
  if (const auto* asset = dynamic_cast<const VibrationDataAsset*>(vibrationDataAsset.Get())) {
    VibrationManager::PlayVibrationClipOneShot(asset->VibrationData(), VibrationTarget(VibrationMotors::All), false,
                                               std::string(), false);
  }
}
