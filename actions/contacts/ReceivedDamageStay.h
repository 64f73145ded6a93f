#pragma once

#include <string>

#include "actions/contacts/ContactListener.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

namespace engine {
class SceneObject;
}

// Notices an object with a machine named `fsmName` when it starts touching the owner (collision
// enter and trigger enter; an object that stays in contact is not reported again), storing it
// and sending `sendEvent`. Objects of the tag only, and not acid ones when those are ignored.
class ReceivedDamageStay final : public engine::Action {
 public:
  engine::StringParam collideTag = engine::StringParam::None();
  engine::EventRef sendEvent;
  engine::StringParam fsmName;
  engine::ObjectParam storeGameObject;
  engine::BoolParam ignoreAcid;

  void Reset() override;
  void OnEnter() override;
  void OnExit() override;
  std::string ErrorCheck() override;

 private:
  void Touched(engine::SceneObject& other);

  contacts::CollisionListener collisionEnter_;
  contacts::TriggerListener triggerEnter_;
};
