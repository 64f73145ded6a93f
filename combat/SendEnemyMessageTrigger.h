#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Shape2D;
}  // namespace engine

// A trigger zone of a room that sends its event to the enemies inside it, once per enemy body
// and physics step however many colliders the enemy has. "GO LEFT" and "GO RIGHT" also steer
// walkers that are not under outside control.
class SendEnemyMessageTrigger final : public engine::Component {
 public:
  std::string eventName;
  std::vector<engine::Ref<engine::SceneObject>> enteredEnemies;

  void SendEvent(engine::SceneObject* object);
  static void SendWalkerGoInDirection(engine::SceneObject* object, int facing);

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnTriggerStay(engine::Shape2D& other) override;
};
