#pragma once

#include <string>

#include "actions/contacts/ContactListener.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

// The same as Trigger2dEventLayer, sending to its own machine despite the name (scene data
// relies on that).
class Trigger2dEventToParent final : public engine::Action {
 public:
  engine::ContactPhase2D trigger = engine::ContactPhase2D::Begin;
  engine::StringParam collideTag = engine::StringParam::None();
  engine::IntParam collideLayer = engine::IntParam::None();
  engine::EventRef sendEvent;
  engine::ObjectParam storeCollider;

  void Reset() override;
  void OnEnter() override;
  void OnExit() override;
  std::string ErrorCheck() override;

 private:
  contacts::TriggerListener listener_;
};
