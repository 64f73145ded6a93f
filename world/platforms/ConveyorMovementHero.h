#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

class HeroController;

// Rides on the hero's object and does the vertical carrying of a conveyor wall: only while
// the hero clings to it (wall slide or a super-dash charge on the wall), with gravity off.
// Horizontal carrying is the hero controller's own, from its conveyorSpeed.
class ConveyorMovementHero final : public engine::Component {
 public:
  float xSpeed = 0.0f;
  float ySpeed = 0.0f;
  bool onConveyor = false;
  // Set while this component holds the hero's gravity off.
  bool gravityOff = false;

  void StartConveyorMove(float x, float y);
  // Gives the gravity back unless a super dash holds it.
  void StopConveyorMove();

  void OnStart() override;
  void OnLateFrame() override;

 private:
  REFLECT_FRIEND;

  engine::Ref<HeroController> heroCon;
};
