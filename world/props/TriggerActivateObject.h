#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

// Shows `objectToSet` while the hero is inside the trigger.
class TriggerActivateObject : public engine::Component {
 public:
  bool deactivateObjectOnLoad = false;
  bool active = false;
  engine::Ref<engine::SceneObject> objectToSet;

 protected:
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerStay(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  void Set(bool on);
};
