#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "services/AchievementAwardEvent.h"

class AchievementsList;
class GameManager;

// The one place that awards achievements: on the game manager's object for the whole run. It
// keeps no unlock state of its own; whether a key is unlocked is always asked of the current
// platform. Main thread only.
class AchievementHandler : public engine::Component {
 public:
  // A listener of the award event: takes the key of the achievement just pushed.
  using AchievementAwarded = std::function<void(const std::string&)>;

  AchievementHandler();

  engine::Ref<GameManager> gm;
  // Set on the placed component in scene data.
  engine::Ref<AchievementsList> achievementsList;
  // Raised with the key of each achievement just pushed, while the native pop-up setting is 1.
  AchievementAwardEvent AwardAchievementEvent;
  std::vector<std::string> queuedAchievements;
  // Per map-zone name, the only keys that may be awarded there; a zone without an entry allows
  // every key.
  std::map<std::string, std::vector<std::string>> achievementWhiteLists;

  // The `achievementsList` asset; null when none was placed.
  AchievementsList* GetAchievementsList() const;

  void OnStart() override;

  // Awards a key of the list that the current map zone allows and the platform does not yet
  // report unlocked.
  void AwardAchievementToPlayer(std::string_view key);
  // The map-zone check; logs a warning when it refuses.
  bool CanAwardAchievement(std::string_view key);
  bool AchievementWasAwarded(std::string_view key);
  void ResetAllAchievements();
  void FlushRecordsToDisk();
  // Once per key, in the order queued.
  void QueueAchievement(std::string_view key);
  // Awards each queued key, then empties the queue; refused keys are not retried.
  void AwardQueuedAchievements();
  void AwardAllAchievements();
};
