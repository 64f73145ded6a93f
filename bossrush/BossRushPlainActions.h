#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Boss-rush steps for the scenes' machines; each finishes on entry.

// Ends the fight of this scene; nothing outside a fight scene.
class EndCVBossScene final : public engine::Action {
 public:
  void OnEnter() override;
};

// Forgets the run; whether it was completed stays.
class CVResetBossSequenceController final : public engine::Action {
 public:
  void OnEnter() override;
};

// Copies the flags of the door record in the named player-data field (canUnlock excepted);
// an empty name writes nothing, a missing field writes every flag false.
class CVGetBossDoorCompletion final : public engine::Action {
 public:
  // Not reset: the scene data's choice stands.
  engine::StringParam playerDataVariable;
  engine::BoolParam unlocked;
  engine::BoolParam completed;
  engine::BoolParam allBindings;
  engine::BoolParam noHits;
  engine::BoolParam boundNail;
  engine::BoolParam boundShell;
  engine::BoolParam boundCharms;
  engine::BoolParam boundSoul;

  void Reset() override;
  void OnEnter() override;
};

// Shows or hides the lock screen of the target's door; nothing without a door.
class ShowBossDoorLockedUI final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::BoolParam value;

  void Reset() override;
  void OnEnter() override;
};
