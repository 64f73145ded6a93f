#pragma once

#include "actions/contacts/ContactListener.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

namespace engine {
class Shape2D;
}

// Tells on which sides the owner touches terrain when a contact begins: on each collision-enter
// contact with the "Terrain" layer (or with the probed layer), it clears the four bools and
// casts three short rays out of every side, setting the side's bool and sending its event.
class CheckCollisionSideEnter final : public engine::Action {
 public:
  static constexpr float RAYCAST_LENGTH = 0.08f;

  engine::BoolParam topHit;
  engine::BoolParam rightHit;
  engine::BoolParam bottomHit;
  engine::BoolParam leftHit;
  engine::EventRef topHitEvent;
  engine::EventRef rightHitEvent;
  engine::EventRef bottomHitEvent;
  engine::EventRef leftHitEvent;
  bool otherLayer = false;
  int otherLayerNumber = 0;
  engine::BoolParam ignoreTriggers;

  void OnEnter() override;
  void OnExit() override;

 private:
  void Probe(int layer);

  contacts::CollisionListener listener_;
  engine::Ref<engine::Shape2D> col2d_;
};
