#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/TweenSettings.h"

namespace engine {

// The base of actions that tween a value over `time` seconds after `delay`, eased by
// `settings`. `startEvent` is sent when the tween starts and `finishEvent` when it ends (the
// action then finishes); a looping tween (Loop or PingPong) never ends. `realTime` counts
// unscaled time. Leaving the state stops the tween where it is.
class TweenAction : public Action {
 public:
  FloatParam time = FloatParam(1.0f);
  FloatParam delay;
  BoolParam realTime;
  TweenSettings settings;
  EventRef startEvent;
  EventRef finishEvent;

  void OnEnter() override;
  void OnFrame() override;
  void OnExit() override { running_ = false; }

 protected:
  // Called once when the tween starts (after the delay).
  virtual void Begin() {}
  // The eased fraction: 0 at the start, 1 at the end (back and elastic eases overshoot).
  virtual void Apply(float eased) = 0;

 private:
  void Step(float dt);
  float elapsed_ = 0.0f;
  bool started_ = false;
  bool running_ = false;
};

}  // namespace engine
