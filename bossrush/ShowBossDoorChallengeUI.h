#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

class BossDoorChallengeUI;

// Opens the door dialog for the target's door, making the scene's one dialog from `prefab`
// when there is none yet. The state ends with cancelEvent or challengeEvent, sent when the
// dialog is cancelled or a run begins.
class ShowBossDoorChallengeUI final : public engine::Action {
 public:
  engine::OwnerObject targetDoor;
  engine::ObjectParam prefab;
  engine::EventRef cancelEvent;
  engine::EventRef challengeEvent;

  // The dialog made in the current scene; absent once that scene has gone.
  static inline engine::Ref<BossDoorChallengeUI> spawnedUI;

  void Reset() override;
  void OnEnter() override;
};
