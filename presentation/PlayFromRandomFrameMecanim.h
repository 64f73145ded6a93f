#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class StateAnimator;
}

// Plays one state of the object's state animator at a random normalised time, a frame after
// start (or after each enable with `onEnable`).
class PlayFromRandomFrameMecanim : public engine::Component {
 public:
  engine::Ref<engine::StateAnimator> animator;
  std::string stateToPlay;
  bool onEnable = false;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;

 private:
  void Play();
  engine::Routine DelayedPlay();
};
