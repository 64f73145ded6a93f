#pragma once

#include <string>

#include "actions/contacts/ContactListener.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

namespace engine {
class SceneObject;
}

// Notices something damaging touching the owner: on collision enter, trigger enter and trigger
// stay, an object of the tag (not acid or water when those are ignored) is stored, and when
// its machine `fsmName` has a "damageDealt" above 0, `sendEvent` is sent.
class ReceivedDamage final : public engine::Action {
 public:
  engine::StringParam collideTag = engine::StringParam::None();
  engine::EventRef sendEvent;
  engine::StringParam fsmName;
  engine::ObjectParam storeGameObject;
  engine::BoolParam ignoreAcid;
  engine::BoolParam ignoreWater;

  void Reset() override;
  void OnEnter() override;
  void OnExit() override;
  std::string ErrorCheck() override;

 private:
  void Touched(engine::SceneObject& other);

  contacts::CollisionListener collisionEnter_;
  contacts::TriggerListener triggerEnter_;
  contacts::TriggerListener triggerStay_;
};
