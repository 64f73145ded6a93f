#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class StateAnimator;
}
class EventRegister;

// Stops an animated object at an authored point of its animation once a global event asks:
// the animation's own events mark where it may stop. The instant event stops it on the spot at
// a fixed height.
class StopAnimatorsAtPoint : public engine::Component {
 public:
  engine::Ref<EventRegister> stopEvent;
  engine::Ref<EventRegister> stopInstantEvent;
  bool canStop = false;
  bool shouldStop = false;
  float stopInstantHeight = 1.75f;
  engine::Ref<engine::StateAnimator> animator;

  // Called by animation events at the frames where stopping looks right.
  void SetCanStop() { canStop = true; }
  void SetCannotStop() { canStop = false; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};
