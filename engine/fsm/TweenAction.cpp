/*
 * Runs a tween's clock: entry resets it, each frame adds time, and once the delay has passed the
 * eased fraction goes to the derived action.
 */
#include "engine/fsm/TweenAction.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::TweenAction, engine::Action) {
  REFLECT_FIELD(time);
  REFLECT_FIELD(delay);
  REFLECT_FIELD(realTime);
  REFLECT_FIELD(settings);
  REFLECT_FIELD(startEvent);
  REFLECT_FIELD(finishEvent);
  REFLECT_NO_FACTORY();
}

namespace engine {

void TweenAction::OnEnter() {
  elapsed_ = 0.0f;
  started_ = false;
  running_ = true;
  // With no delay, the tween begins and applies its first value during entry.
  Step(0.0f);
}

void TweenAction::OnFrame() {
  if (!running_) return;
  Step(realTime.Value() ? Time::UnscaledDelta() : Time::Delta());
}

void TweenAction::Step(float dt) {
  elapsed_ += dt;
  const float wait = delay.Value();
  if (elapsed_ < wait) return;
  if (!started_) {
    started_ = true;
    Begin();
    SendEvent(startEvent);
    // The start event may have led to OnExit, which clears the flag; nothing more is applied then.
    if (!running_) return;
  }
  const float duration = time.Value();
  // With delay 0.5, time 2 and 1.5 elapsed, t is 0.5. A zero time counts as complete at once.
  float t = duration > 0.0f ? (elapsed_ - wait) / duration : 1.0f;
  switch (settings.loop) {
    case Loop::None:
      if (t >= 1.0f) {
        Apply(EaseValue(settings.ease, 1.0f));
        // Cleared before the finish calls, so later frames do nothing.
        running_ = false;
        Finish();
        SendEvent(finishEvent);
        return;
      }
      break;
    case Loop::Loop: t = t - std::floor(t); break;
    // Runs forward, then back: t 1.25 gives 0.75, and 2.25 gives 0.25.
    case Loop::PingPong: {
      const float phase = std::fmod(t, 2.0f);
      t = phase <= 1.0f ? phase : 2.0f - phase;
      break;
    }
  }
  Apply(EaseValue(settings.ease, t));
}

}  // namespace engine
