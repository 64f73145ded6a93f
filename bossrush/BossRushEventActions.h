#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"

// Boss-rush branches for the scenes' machines: each sends one of its events to its own machine.
// All but the wait finish on entry.

// notCV outside a fight scene; else level1, level2 or level3 by the fight's level (nothing
// for another level).
class CheckCVBossLevel final : public engine::Action {
 public:
  engine::EventRef notCV;
  engine::EventRef level1;
  engine::EventRef level2;
  engine::EventRef level3;

  void Reset() override;
  void OnEnter() override;
};

class CVCheckIfBossScene final : public engine::Action {
 public:
  engine::EventRef bossSceneEvent;
  engine::EventRef regularSceneEvent;

  void Reset() override;
  void OnEnter() override;
};

// A record left without its sequence binds nothing.
class CVCheckBoundSoul final : public engine::Action {
 public:
  engine::EventRef boundEvent;
  engine::EventRef unboundEvent;

  void Reset() override;
  void OnEnter() override;
};

class CVCheckIfBossSequenceCompleted final : public engine::Action {
 public:
  engine::EventRef completedEvent;
  engine::EventRef notCompletedEvent;

  void Reset() override;
  void OnEnter() override;
};

// Sends finishEvent, on entry and each frame, once the fight has transitioned in (at once
// outside a fight scene); the event's transition ends the state, the action never finishes.
class CVWaitForBossSceneTransitionIn final : public engine::Action {
 public:
  engine::EventRef finishEvent;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Check();
};
