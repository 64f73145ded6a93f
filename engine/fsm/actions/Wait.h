#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

namespace engine {

// Finishes after `time` seconds (scaled, or unscaled with `realTime`) and sends
// `finishEvent`. A time of 0 or less finishes on entry.
class Wait final : public Action {
 public:
  FloatParam time;
  EventRef finishEvent;
  bool realTime = false;

  void OnEnter() override;
  void OnFrame() override;

 private:
  void Done();
  float elapsed_ = 0.0f;
};

}  // namespace engine
