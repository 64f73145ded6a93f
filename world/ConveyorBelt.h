#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"

// A solid surface that carries the hero while it touches it. The belt moves nothing itself: it
// writes the speed and the conveyor flags into the hero, whose physics step applies them.
class ConveyorBelt final : public engine::Component {
 public:
  // Units per second; the sign gives the direction.
  float speed = 0.0f;
  // A wall that carries up or down instead of a floor.
  bool vertical = false;

  void OnContactBegin(const engine::Contact2D& collision) override;
  void OnContactEnd(const engine::Contact2D& collision) override;

 private:
  REFLECT_FRIEND;
};
