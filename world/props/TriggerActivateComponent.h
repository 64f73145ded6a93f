#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Keeps `component` enabled while something is inside the trigger, and switches it off
// `disableTime` seconds after the last one left. The first countdown waits for the hero to be
// in position in the room.
class TriggerActivateComponent : public engine::Component {
 public:
  engine::Ref<engine::Component> component;
  float disableTime = 1.0f;
  engine::RoutineHandle disableTimer;

 protected:
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  engine::Routine DisableAfterDelay();
};
