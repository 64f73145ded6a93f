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
class TriggerEnterEvent;

// A lock in the boss-rush hub with one indicator per target door: each indicator lights when
// its door is completed, and once all are lit the hero's next entry into the trigger opens the
// lock for good. It judges the doors' in-memory records when it starts, after the doors.
class BossDoorTargetLock : public engine::Component {
 public:
  struct BossDoorTarget {
    engine::Ref<BossSequenceDoor> door;
    engine::Ref<engine::SceneObject> indicator;
  };

  std::vector<BossDoorTarget> targets;
  // The player-data bool that keeps the lock open.
  std::string playerData = "finalBossDoorUnlocked";
  engine::Ref<TriggerEnterEvent> unlockTrigger;
  std::string unlockAnimation = "Unlock";
  std::string unlockedAnimation = "Unlocked";
  engine::Ref<engine::StateAnimator> animator;

  // The player-data bool; writing it with an empty field name is logged and stores nothing.
  bool IsUnlocked() const;
  void IsUnlocked(bool value);

  // For the lock's animation.
  void StartRoarLock();
  void StopRoarLock();

  void OnStart() override;
  void OnDestroy() override;

 private:
  REFLECT_FRIEND;

  void OnUnlockTriggerEntered(engine::Shape2D& collider, engine::SceneObject& sender);
  void Unsubscribe();
  engine::Routine UnlockRoutine();

  engine::Ref<TriggerEnterEvent> subscribed_;
};
