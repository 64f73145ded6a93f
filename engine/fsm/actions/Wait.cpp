#include "engine/fsm/actions/Wait.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::Wait, engine::Action) {
  REFLECT_FIELD(time);
  REFLECT_FIELD(finishEvent);
  REFLECT_FIELD(realTime);
}

namespace engine {

void Wait::OnEnter() {
  elapsed_ = 0.0f;
  if (time.Value() <= 0.0f) Done();
}

void Wait::OnFrame() {
  elapsed_ += realTime ? Time::UnscaledDelta() : Time::Delta();
  if (elapsed_ >= time.Value()) Done();
}

void Wait::Done() {
  // Finished first: without a transition for finishEvent the state still raises "FINISHED".
  Finish();
  SendEvent(finishEvent);
}

}  // namespace engine
