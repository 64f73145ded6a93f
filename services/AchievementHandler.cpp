/*
 * Takes a key through the achievements list, the map zone's whitelist and the platform's unlock
 * state, then pushes the unlock and, if the pop-up setting asks for it, raises the award event.
 * Single, queued and award-all requests share this path. The event depends on gm, which OnStart
 * fills; without it the unlock is still pushed.
 */
#include "services/AchievementHandler.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/AchievementsList.h"
#include "persistence/GameSettings.h"
#include "persistence/Platform.h"

AchievementHandler::AchievementHandler() {
  // The content pack's zone awards only its own achievements.
  achievementWhiteLists["CORVESSA"] = {"REVEREVU1", "REVEREVU2", "REVEREVU3", "REVEREVU4", "ENDINGD", "COMPLETIONCV"};
}

AchievementsList* AchievementHandler::GetAchievementsList() const { return achievementsList.Get(); }

void AchievementHandler::OnStart() { gm = engine::Ref<GameManager>(GameManager::instance()); }

void AchievementHandler::AwardAchievementToPlayer(std::string_view key) {
  AchievementsList* list = achievementsList.Get();
  // Unknown keys end here, before the zone check, so they log no warning.
  if (list == nullptr || list->FindAchievement(key) == nullptr) return;
  if (!CanAwardAchievement(key)) return;
  Platform* platform = Platform::Current();
  if (platform == nullptr) return;
  const std::string id(key);
  // No answer (a store that has not fetched yet) counts as not unlocked.
  if (platform->IsAchievementUnlocked(id).value_or(false)) return;
  // The push comes before the event, so listeners hear only of unlocks already handed to the
  // platform.
  platform->PushAchievementUnlock(id);
  const GameManager* manager = gm.Get();
  if (manager != nullptr && manager->gameSettings != nullptr && manager->gameSettings->showNativeAchievementPopups == 1 &&
      !AwardAchievementEvent.Empty()) {
    AwardAchievementEvent.Raise(id);
  }
}

bool AchievementHandler::CanAwardAchievement(std::string_view key) {
  GameManager* manager = GameManager::UnsafeInstance();
  // Without a manager there is no zone to restrict the key.
  if (manager == nullptr) return true;
  const std::string zone = manager->GetCurrentMapZone();
  // A lookup with find leaves the map unchanged; indexing would insert an empty list for an
  // unlisted zone, and that list would then refuse every key there.
  const auto found = achievementWhiteLists.find(zone);
  if (found == achievementWhiteLists.end()) return true;
  if (std::find(found->second.begin(), found->second.end(), key) != found->second.end()) return true;
  engine::Log::Warning(engine::Format("Achievement <b>{0}</b> can not be awarded in map zone <b>{1}</b>", key, zone));
  return false;
}

bool AchievementHandler::AchievementWasAwarded(std::string_view key) {
  AchievementsList* list = achievementsList.Get();
  Platform* platform = Platform::Current();
  if (list == nullptr || platform == nullptr || list->FindAchievement(key) == nullptr) return false;
  // A platform that gives no answer reads as not awarded, the same reading the award path uses.
  return platform->IsAchievementUnlocked(std::string(key)).value_or(false);
}

void AchievementHandler::ResetAllAchievements() {
  if (Platform* platform = Platform::Current()) platform->ResetAchievements();
}

void AchievementHandler::FlushRecordsToDisk() {
  if (Platform* platform = Platform::Current()) platform->LocalSharedData().Save();
}

void AchievementHandler::QueueAchievement(std::string_view key) {
  // Only keys still waiting are compared, so a key can be queued again after the queue has been
  // handed out.
  if (std::find(queuedAchievements.begin(), queuedAchievements.end(), key) != queuedAchievements.end()) return;
  queuedAchievements.emplace_back(key);
}

void AchievementHandler::AwardQueuedAchievements() {
  // Awards never queue more, but a copy keeps the walk safe whatever a listener does.
  const std::vector<std::string> queued = std::move(queuedAchievements);
  // The member is empty before the first award, so a key queued by a listener waits for the next
  // call.
  queuedAchievements.clear();
  for (const std::string& key : queued) AwardAchievementToPlayer(key);
}

// Each key still passes the zone check: in CORVESSA only the whitelisted keys get through, and
// each other key not stopped earlier logs a warning.
void AchievementHandler::AwardAllAchievements() {
  AchievementsList* list = achievementsList.Get();
  if (list == nullptr) return;
  std::vector<std::string> keys;
  // Keys are copied out first, so listeners do not run while the list is being iterated.
  for (const Achievement& achievement : list->Achievements()) keys.push_back(achievement.key);
  for (const std::string& key : keys) AwardAchievementToPlayer(key);
}

REFLECT_TYPE(AchievementHandler, engine::Component) {
  // Left out of saved data because OnStart sets it from the running manager.
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD(achievementsList);
  REFLECT_METHOD(AwardAchievementToPlayer);
  REFLECT_METHOD(CanAwardAchievement);
  REFLECT_METHOD(AchievementWasAwarded);
  REFLECT_METHOD(ResetAllAchievements);
  REFLECT_METHOD(FlushRecordsToDisk);
  REFLECT_METHOD(QueueAchievement);
  REFLECT_METHOD(AwardQueuedAchievements);
  REFLECT_METHOD(AwardAllAchievements);
}
