#pragma once

#include <string>

#include "actions/contacts/ContactListener.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/EventTarget.h"

// Sends `sendEvent` through `eventTarget` for each trigger contact of the chosen phase with an
// object of the tag and layer, storing that object.
class SendTrigger2DEvent final : public engine::Action {
 public:
  engine::EventTarget eventTarget;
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
