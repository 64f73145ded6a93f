#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"
#include "world/triggers/Listeners.h"

namespace engine {
class SceneObject;
class Shape2D;
}  // namespace engine

// Reports the trigger notices of its object to listeners elsewhere: each entry, exit and physics
// step of continued overlap, with the other collider and this object as the sender. Silent
// until it starts, and with `waitForHeroInPosition` until the hero stands in position.
class TriggerEnterEvent final : public engine::Component {
 public:
  using CollisionEvent = void(engine::Shape2D& collider, engine::SceneObject& sender);

  Listeners<CollisionEvent> OnTriggerEntered;
  Listeners<CollisionEvent> OnTriggerExited;
  Listeners<CollisionEvent> OnTriggerStayed;

  bool waitForHeroInPosition = false;

  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerStay(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  bool active = false;
};
