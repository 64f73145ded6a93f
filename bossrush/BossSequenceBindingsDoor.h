#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class SceneObject;
class Shape2D;
class StateAnimator;
}  // namespace engine

// A door in the boss-rush hub that opens, once and for good, when the hero walks up to it
// after earning as many bindings as it has icons.
class BossSequenceBindingsDoor : public engine::Component {
 public:
  // The player-data bool that keeps the door open.
  std::string playerData = "blueRoomDoorUnlocked";
  std::vector<engine::Ref<engine::SceneObject>> bindingIcons;
  engine::Ref<engine::SceneObject> transitionPointDoor;
  std::string unlockAnimation = "Unlock";
  std::string unlockedAnimation = "Unlocked";
  bool isUnlocked = false;
  bool shouldBeUnlocked = false;
  engine::Ref<engine::StateAnimator> animator;

  void SetUnlocked(bool value, bool doUnlockAnimation);

  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  engine::Routine UnlockRoutine();
};
