#pragma once

#include "engine/core/Object.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Plays a clip once through a pooled copy of an audio-source template when its state is
// entered. It leaves finishing the state to others.
class PlayAudioEvent final : public engine::Action {
 public:
  // An audio clip; any other object counts as none.
  engine::AssetParam<engine::Object> audioClip;
  engine::FloatParam pitchMin{1.0f};
  engine::FloatParam pitchMax{1.0f};
  engine::FloatParam volume{1.0f};
  // The template's audio source; any other object counts as none.
  engine::AssetParam<engine::Object> audioPlayerPrefab;
  // Its world position is added to spawnPosition when it names an object.
  engine::OwnerObject spawnPoint;
  engine::Vec3Param spawnPosition;

  void Reset() override;
  void OnEnter() override;
};
