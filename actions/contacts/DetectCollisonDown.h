#pragma once

#include <string>

#include "actions/contacts/ContactListener.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

// Sends `sendEvent` for each collision of the chosen phase with an object of the tag, storing
// the other object and the length of the relative velocity. Despite its name it tests no
// direction; stored data relies on the name as spelled.
class DetectCollisonDown final : public engine::Action {
 public:
  engine::ContactPhase2D collision = engine::ContactPhase2D::Begin;
  engine::StringParam collideTag = engine::StringParam::None();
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
