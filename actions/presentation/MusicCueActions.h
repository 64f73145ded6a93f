#pragma once

#include "engine/core/Object.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Asks the game manager's audio manager to play a music cue.
class ApplyMusicCue final : public engine::Action {
 public:
  // A music cue; any other object counts as none.
  engine::AssetParam<engine::Object> musicCue;
  engine::FloatParam delayTime{0.0f};
  engine::FloatParam transitionTime{0.0f};
  void Reset() override;
  void OnEnter() override;
};

class GetCurrentMusicCue final : public engine::Action {
 public:
  engine::AssetParam<engine::Object> musicCue;
  void Reset() override;
  void OnEnter() override;
};

class GetCurrentMusicCueName final : public engine::Action {
 public:
  engine::StringParam musicCueName;
  void Reset() override;
  void OnEnter() override;
};

// Blends the snapshot's mixer to it.
class TransitionToAudioSnapshot final : public engine::Action {
 public:
  // A mixer snapshot; any other object counts as none.
  engine::AssetParam<engine::Object> snapshot;
  engine::FloatParam transitionTime{1.0f};
  void Reset() override;
  void OnEnter() override;
};
