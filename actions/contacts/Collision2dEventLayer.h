#pragma once

#include <string>

#include "actions/contacts/ContactListener.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

// Sends `sendEvent` to its machine for each collision of the chosen phase with an object of the
// tag and layer, storing the other object and the length of the relative velocity.
class Collision2dEventLayer final : public engine::Action {
 public:
  engine::ContactPhase2D collision = engine::ContactPhase2D::Begin;
  engine::StringParam collideTag = engine::StringParam::None();
  engine::IntParam collideLayer;
  engine::EventRef sendEvent;
  engine::ObjectParam storeCollider;
  engine::FloatParam storeForce;

  void Reset() override;
  void OnEnter() override;
  void OnExit() override;
  std::string ErrorCheck() override;

 private:
  contacts::CollisionListener listener_;
};
