#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class SceneObject;
struct Contact2D;
}  // namespace engine

// Makes whatever of the hero's layer touches a moving platform ride along as its child. The
// contacts are tracked while the sticking is off too, so switching it on attaches at once.
class HeroPlatformStick : public engine::Component {
 public:
  bool isActive = true;

  HeroPlatformStick();

  void Activate();
  void Deactivate();
  const std::vector<engine::Ref<engine::SceneObject>>& EnteredObjects() const { return enteredObjects; }

  void OnContactBegin(const engine::Contact2D& collision) override;
  void OnContactEnd(const engine::Contact2D& collision) override;

 private:
  REFLECT_FRIEND;

  void Attach(engine::SceneObject& object);
  static void Detach(engine::SceneObject& object);

  std::vector<engine::Ref<engine::SceneObject>> enteredObjects;
};
