#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

namespace engine {

// Compares `integer1` with `integer2` and sends `equal`, `lessThan` or `greaterThan`. Once on
// entry, or each frame with `everyFrame`.
class IntCompare final : public Action {
 public:
  IntParam integer1;
  IntParam integer2;
  EventRef equal;
  EventRef lessThan;
  EventRef greaterThan;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override { Compare(); }

 private:
  void Compare();
};

}  // namespace engine
