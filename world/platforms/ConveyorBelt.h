#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
struct Contact2D;
}  // namespace engine

// A solid surface that carries what touches it. The belt moves nothing itself: it writes the
// speed and the conveyor flags into the touching object, which applies them.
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
