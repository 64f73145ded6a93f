#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Opens (or with `activate` false closes) the summary screen of the target's board.
class ShowBossSummaryUI final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::BoolParam activate{true};

  void Reset() override;
  void OnEnter() override;
};
