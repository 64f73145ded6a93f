/*
 * Sends an event at once or after a wait that OnFrame counts up.
 */
#include "engine/fsm/actions/SendEventAction.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::SendEventAction, engine::Action) {
  REFLECT_FIELD(eventTarget);
  REFLECT_FIELD(sendEvent);
  REFLECT_FIELD(delay);
  REFLECT_FIELD(everyFrame);
}

namespace engine {

void SendEventAction::OnEnter() {
  elapsed_ = 0.0f;
  if (delay.Value() > 0.0f) return;
  if (!everyFrame) Finish();
  SendEvent(eventTarget, sendEvent);
}

void SendEventAction::OnFrame() {
  if (everyFrame && delay.Value() <= 0.0f) {
    SendEvent(eventTarget, sendEvent);
    return;
  }
  elapsed_ += Time::Delta();
  if (elapsed_ < delay.Value()) return;
  if (!everyFrame) Finish();
  // With everyFrame and a delay, this restarts the wait: at a delay of 0.5 and steps of 0.2, every
  // third frame sends.
  elapsed_ = 0.0f;
  SendEvent(eventTarget, sendEvent);
}

}  // namespace engine
