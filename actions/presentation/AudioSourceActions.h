#pragma once

#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/ArrayParam.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace engine {
class SoundSource;
}

// Plays one clip of `audioClips`, drawn by `weights`, on the object's own audio source.
class AudioPlayRandom final : public engine::Action {
 public:
  AudioPlayRandom();
  engine::ObjectParam gameObject;
  std::vector<engine::Ref<engine::SoundClip>> audioClips;
  engine::ArrayParam<engine::FloatParam> weights;
  engine::FloatParam pitchMin;
  engine::FloatParam pitchMax;
  void Reset() override;
  void OnEnter() override;
};

class AudioPlayRandomSingle final : public engine::Action {
 public:
  AudioPlayRandomSingle();
  engine::ObjectParam gameObject;
  // An audio clip; any other object counts as none.
  engine::AssetParam<engine::Object> audioClip;
  engine::FloatParam pitchMin;
  engine::FloatParam pitchMax;
  void Reset() override;
  void OnEnter() override;
};

// Plays on the object's own audio source and sends `finishedEvent` once it stops playing.
class AudioPlayV2 final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam volume{1.0f};
  engine::AssetParam<engine::Object> oneShotClip;
  engine::EventRef finishedEvent;
  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::SoundSource> audio_;
};

// Moves the source's volume linearly from `startVolume` to `endVolume` over `time` seconds;
// the source is left at `endVolume` when the state is left.
class FadeAudio final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam startVolume{1.0f};
  engine::FloatParam endVolume{0.0f};
  engine::FloatParam time{1.0f};
  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;
  void OnExit() override;

 private:
  engine::Ref<engine::SoundSource> source_;
  bool fadingDown_ = false;
};

class GetAudioVolume final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam storeVolume;
  bool everyFrame = false;
  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Store();
  engine::Ref<engine::SoundSource> source_;
};

class SetAudioSource final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::BoolParam active{false};
  void Reset() override;
  void OnEnter() override;
};
