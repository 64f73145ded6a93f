#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// The dream nail's strike on the target's reaction, or on the nearest parent's reaction when
// that one takes strikes on its children; then finishes.
class SendDreamImpact final : public engine::Action {
 public:
  engine::OwnerObject target;

  void Reset() override;
  void OnEnter() override;
};

// Lets a suppressed reaction take strikes from now on; then finishes.
class MakeEnemyDreamnailReactionReady final : public engine::Action {
 public:
  engine::OwnerObject target;

  void Reset() override;
  void OnEnter() override;
};

// Changes which conversation the creature's dream thought picks from; then finishes.
class SetDreamNailConvo final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::StringParam title;

  void Reset() override;
  void OnEnter() override;
};
