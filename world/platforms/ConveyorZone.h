#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Shape2D;
}  // namespace engine

// A trigger area that carries what is inside it, as a belt does on contact. It ignores the
// hero while the hero is being placed in a newly entered room; a zone that starts once the hero
// is in position works at once.
class ConveyorZone final : public engine::Component {
 public:
  float speed = 0.0f;
  bool vertical = false;
  bool activated = true;

  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;
};
