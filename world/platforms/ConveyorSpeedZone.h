#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Shape2D;
}  // namespace engine

// A trigger area that retunes the hero's horizontal conveyor speed on entry. It sets no flag,
// so it only matters to a hero already on a belt or in a zone.
class ConveyorSpeedZone final : public engine::Component {
 public:
  float speed = 0.0f;

  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;
};
