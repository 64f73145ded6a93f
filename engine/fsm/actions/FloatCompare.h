#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

namespace engine {

// Compares `float1` with `float2`: within `tolerance` sends `equal`, else `lessThan` or
// `greaterThan`. Once on entry, or each frame with `everyFrame`.
class FloatCompare final : public Action {
 public:
  FloatParam float1;
  FloatParam float2;
  FloatParam tolerance;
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
