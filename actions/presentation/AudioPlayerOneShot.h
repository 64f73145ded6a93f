#pragma once

#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/ArrayParam.h"
#include "engine/fsm/Param.h"

namespace engine {
class SoundSource;
}

// The shared part of the pooled one-shot players: a copy of the `audioPlayer` template is
// taken from the global pool at the spawn point, after `delay` seconds of scaled time (at
// once for 0; a negative delay never plays and never finishes), and the action finishes.
class PooledOneShotPlayer : public engine::Action {
 public:
  engine::ObjectParam audioPlayer;
  engine::ObjectParam spawnPoint;
  engine::FloatParam pitchMin;
  engine::FloatParam pitchMax;
  engine::FloatParam volume;
  engine::FloatParam delay;
  engine::ObjectParam storePlayer;

  void OnEnter() override;
  void OnFrame() override;

 protected:
  virtual void Play() = 0;
  // A pooled copy of the template at the spawn point, stored in `storePlayer`; the copy's
  // audio source, or null (also when the template or spawn point is missing).
  engine::SoundSource* SpawnPlayer();

 private:
  float timer_ = 0.0f;
};

// Plays one clip of `audioClips` drawn by `weights`.
class AudioPlayerOneShot final : public PooledOneShotPlayer {
 public:
  AudioPlayerOneShot();
  std::vector<engine::Ref<engine::SoundClip>> audioClips;
  engine::ArrayParam<engine::FloatParam> weights;
  void Reset() override;

 protected:
  void Play() override;
};

class AudioPlayerOneShotSingle final : public PooledOneShotPlayer {
 public:
  AudioPlayerOneShotSingle();
  // An audio clip; any other object counts as none.
  engine::AssetParam<engine::Object> audioClip;
  void Reset() override;

 protected:
  void Play() override;
};

// As AudioPlayerOneShotSingle, with a controller vibration played alongside the clip.
class AudioPlayerOneShotSingleV2 final : public PooledOneShotPlayer {
 public:
  AudioPlayerOneShotSingleV2();
  engine::AssetParam<engine::Object> audioClip;
  // A vibration asset; any other object counts as none.
  engine::AssetParam<engine::Object> vibrationDataAsset;
  // Kept for scene data, never read.
  engine::BoolParam playVibration;
  void Reset() override;

 protected:
  void Play() override;
};
