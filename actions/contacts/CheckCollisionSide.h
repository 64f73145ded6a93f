#pragma once

#include <array>

#include "actions/contacts/ContactListener.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

namespace engine {
class Shape2D;
}

// Tells on which sides the owner touches terrain while it stays in contact: on every
// collision-stay contact with the probed layer, and then every frame while any side still
// touches, it casts three short rays out of each watched side, setting the side's bool and
// sending its event. A side is watched when its bool or its event is given.
class CheckCollisionSide final : public engine::Action {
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

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;
  void OnExit() override;

 private:
  int ProbedLayer() const { return otherLayer ? otherLayerNumber : 8; }
  void Probe();

  contacts::CollisionListener listener_;
  engine::Ref<engine::Shape2D> col2d_;
  bool checkUp = false;
  bool checkRight = false;
  bool checkDown = false;
  bool checkLeft = false;
};
