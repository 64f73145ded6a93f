#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class AchievementsList;
class GameManager;

// The one place that awards achievements: on the game manager's object for the whole run. It
// keeps no unlock state of its own; whether a key is unlocked is always asked of the current
// platform. Main thread only.
class AchievementHandler : public engine::Component {
 public:
  // Raised with the key of each achievement just pushed, while the native pop-up setting is 1.
  using AchievementAwarded = engine::Event<std::string>;

  AchievementHandler();

  engine::Ref<GameManager> gm;
  // Set on the placed component in scene data.
  engine::Ref<AchievementsList> achievementsList;
  AchievementAwarded AwardAchievementEvent;
  std::vector<std::string> queuedAchievements;
  // Per map-zone name, the only keys that may be awarded there; a zone without an entry allows
  // every key.
  std::map<std::string, std::vector<std::string>> achievementWhiteLists;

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
