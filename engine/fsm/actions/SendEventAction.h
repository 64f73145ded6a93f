#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/EventTarget.h"
#include "engine/fsm/Param.h"

namespace engine {

// Sends `sendEvent` to `eventTarget` on entry, or `delay` seconds (scaled) later; with
// `everyFrame` each frame instead. A delayed send is dropped when the state is left first.
class SendEventAction final : public Action {
 public:
  EventTarget eventTarget;
  EventRef sendEvent;
  FloatParam delay;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override;

 private:
  float elapsed_ = 0.0f;
};

}  // namespace engine
