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
class BossSequenceDoor;
class CameraControlAnimationEvents;
class TriggerEnterEvent;

// A cage in the boss-rush hub that opens, once and for good, when the hero walks into its
// trigger after the required doors are completed. Its unlock animation calls the shake steps.
class BossDoorCage : public engine::Component {
 public:
  std::vector<engine::Ref<BossSequenceDoor>> requiredComplete;
  engine::Ref<TriggerEnterEvent> unlockTrigger;
  // The player-data bool that keeps the cage open.
  std::string playerData = "bossDoorCageUnlocked";
  // Both taken from the cage's own object when not set.
  engine::Ref<engine::StateAnimator> animator;
  engine::Ref<CameraControlAnimationEvents> cameraShake;

  void Unlock();
  void StartShakeLock();
  void StopShakeLock();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  REFLECT_FRIEND;

  void OnUnlockTriggerEntered(engine::Shape2D& collider, engine::SceneObject& sender);
  engine::Routine UnlockRoutine();

  engine::Ref<TriggerEnterEvent> subscribed_;
};
