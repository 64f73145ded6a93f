/*
 * Listens for trigger contacts on the owner while its state is active and forwards them as a named
 * event.
 */
#pragma once

#include <string>

#include "actions/contacts/ContactListener.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/EventTarget.h"

// As SendTrigger2DEvent, with the event given by name.
class SendTrigger2DEventByName final : public engine::Action {
 public:
  engine::EventTarget eventTarget;
  engine::ContactPhase2D trigger = engine::ContactPhase2D::Begin;
  engine::StringParam collideTag = engine::StringParam::None();
  // None lets every layer pass.
  engine::IntParam collideLayer = engine::IntParam::None();
  // Read only when a contact passes, so it may change during the state.
  engine::StringParam sendEvent;
  engine::ObjectParam storeCollider;

  void Reset() override;
  void OnEnter() override;
  void OnExit() override;
  std::string ErrorCheck() override;

 private:
  contacts::TriggerListener listener_;
};
