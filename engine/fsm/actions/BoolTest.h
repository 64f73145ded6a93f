#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

namespace engine {

// Sends `isTrue` or `isFalse` by `boolVariable`. Once on entry, or each frame with `everyFrame`.
class BoolTest final : public Action {
 public:
  BoolParam boolVariable;
  EventRef isTrue;
  EventRef isFalse;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override { SendEvent(boolVariable.Value() ? isTrue : isFalse); }
};

}  // namespace engine
