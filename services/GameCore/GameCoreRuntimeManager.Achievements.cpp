// Online achievements of the active user and the rate limiters of the service's calls.

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/StoreServices.h"
#include "services/GameCore/GameCoreRuntimeManager.h"

namespace Tolvane::GameCore {

namespace {

engine::IConsoleRuntime& GameCoreRuntimeManagerAchievementsRuntime() { return engine::StoreServices::Console(); }

// Only the first page is read.
constexpr uint32_t AchievementPageSize = 100;

// The whole text has to be one int: "12" and "+12" give 12, while "", "+", "12a" and a number too
// large for int fail. For "12a" the value has already been written when false comes back, so
// callers go by the result and not by the value.
bool ParseDecimal(const std::string& text, int& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes a leading minus but no plus.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last && first != last;
}

// Zero stands for no result. The completions call this on success and failure alike, so a call
// that failed without a handle passes through here too.
void CloseResult(engine::ConsoleAchievementsResultHandle result) {
  if (result != 0) GameCoreRuntimeManagerAchievementsRuntime().CloseAchievementsResult(result);
}

}  // namespace

// ---- RateLimiter ----

GameCoreRuntimeManager::RateLimiter::RateLimiter(int maxCalls, Ticks perTimeSpan) {
  // Zero would divide by zero below, so a bad count is raised to one call per span.
  if (maxCalls <= 0) {
    engine::Log::Error("Max calls must be at least 1");
    maxCalls = 1;
  }
  // Four calls per 20 s give an interval of 5 s and a burst of 15 s: four calls may go back to
  // back, then one every 5 s. One call per 5 s gives a burst of 0, so calls are at least 5 s
  // apart.
  callInterval = perTimeSpan.count() / maxCalls;
  burstLimit = callInterval * (maxCalls - 1);
}

// An atomic cannot be copied, so its value is loaded by hand.
GameCoreRuntimeManager::RateLimiter::RateLimiter(const RateLimiter& other)
    : nextAllowedTime(other.nextAllowedTime.load()), callInterval(other.callInterval), burstLimit(other.burstLimit) {}

// The fields are copied one after another, not as one step; ResetState assigns the title's limiter
// after it has joined the dispatch thread.
GameCoreRuntimeManager::RateLimiter& GameCoreRuntimeManager::RateLimiter::operator=(const RateLimiter& other) {
  nextAllowedTime = other.nextAllowedTime.load();
  callInterval = other.callInterval;
  burstLimit = other.burstLimit;
  return *this;
}

bool GameCoreRuntimeManager::RateLimiter::CanMakeCall() {
  const int64_t now = engine::WallClock::UtcTicks();
  int64_t next = nextAllowedTime.load();
  // Both threads may ask; the exchange makes each allowed call take its own interval.
  do {
    // A refusal leaves the time untouched, so asking too often does not push the next allowed call
    // further away. When the exchange fails, next holds the other thread's value and the test runs
    // again with it.
    if (now + burstLimit < next) return false;
  } while (!nextAllowedTime.compare_exchange_weak(next, std::max(now, next) + callInterval));
  return true;
}

// One limiter for the whole title, whichever user is active; each user has a slower one of its own
// besides. It is returned by reference so that ResetState can replace its contents.
GameCoreRuntimeManager::RateLimiter& GameCoreRuntimeManager::achivementRateLimiter() {
  static RateLimiter limiter(1, std::chrono::seconds(5));
  return limiter;
}

// ---- Manager ----

void GameCoreRuntimeManager::UnlockAchievement(int achievementId) {
  UnlockAchievement(std::to_string(achievementId), _100PercentAchievementProgress);
}

void GameCoreRuntimeManager::UnlockAchievement(const std::string& achievementId) {
  UnlockAchievement(achievementId, _100PercentAchievementProgress);
}

void GameCoreRuntimeManager::UnlockAchievement(int achievementId, uint32_t progress) {
  UnlockAchievement(std::to_string(achievementId), progress);
}

void GameCoreRuntimeManager::UnlockAchievement(const std::string& achievementId, uint32_t progress) {
  // The other overloads end here. An empty id or a missing active user drops the request without a
  // message.
  if (achievementId.empty()) return;
  if (const std::shared_ptr<User> user = ActiveUserRecord()) user->UnlockAchievement(achievementId, progress);
}

void GameCoreRuntimeManager::FetchAchievements() {
  // Set even when the limiters refuse, because the fetch is then queued: an unlock that completes
  // in the meantime skips its own single update.
  hasFetchedSinceUnlock = true;
  const std::shared_ptr<User> user = ActiveUserRecord();
  // The user's limiter is asked only when the title's allowed; the title's call is not given back.
  if (user && achivementRateLimiter().CanMakeCall() && user->FetchRateLimiter().CanMakeCall()) {
    user->FetchAchievements();
    achievementUpdateQueued = false;
    return;
  }
  // RunDispatchPass tries again while this is set. After a fetch at 0 s, one at 10 s passes the
  // title's limiter but not the user's 30 s one, so it stays queued and runs shortly after 30 s.
  // Without a user the queue is cleared, or the passes would go on asking for nobody.
  achievementUpdateQueued = user != nullptr;
}

void GameCoreRuntimeManager::UpdateAchievementState(const std::string& achievementId) {
  const std::shared_ptr<User> user = ActiveUserRecord();
  if (!user) {
    achievementUpdateQueued = false;
    return;
  }
  // A full fetch, queued or running, takes precedence and the single request is dropped.
  if (achievementUpdateQueued || user->IsFetchingAchievementData()) return;
  user->UpdateAchievementState(achievementId);
}

bool GameCoreRuntimeManager::TryGetAchievement(int achievementId, engine::ConsoleAchievement& record) {
  const std::shared_ptr<User> user = ActiveUserRecord();
  return user && user->TryGetAchievement(achievementId, record);
}

// ---- User ----

void GameCoreRuntimeManager::User::StoreAchievements(const std::vector<engine::ConsoleAchievement>& records) {
  // The same lock guards the records and activeUnlocks. Records are merged in: an id that is not
  // decimal is skipped, a known one is overwritten, and one absent from the list keeps its earlier
  // record. That lets the single update share this method with the full fetch.
  std::lock_guard lock(unlockLock);
  for (const engine::ConsoleAchievement& record : records) {
    int id = 0;
    if (ParseDecimal(record.id, id)) xblAchievements[id] = record;
  }
}

bool GameCoreRuntimeManager::User::TryGetAchievement(int achievementId, engine::ConsoleAchievement& record) const {
  std::lock_guard lock(unlockLock);
  const auto found = xblAchievements.find(achievementId);
  if (found == xblAchievements.end()) return false;
  // Copied out under the lock, so the caller's record does not change when a later completion
  // replaces the stored one.
  record = found->second;
  return true;
}

void GameCoreRuntimeManager::User::FetchAchievements() {
  if (IsDisposed() || IsFetchingAchievementData()) return;
  const engine::ConsoleLiveContextHandle context = XblContextHandle();
  if (context == 0) return;
  // Raised before the request and lowered by its completion. The early return below has to lower
  // it too, or no further fetch of this user would start.
  isFetchingAchievementData = true;
  engine::ConsoleXboxUserId xboxUserId = 0;
  if (!Succeeded(GameCoreRuntimeManagerAchievementsRuntime().GetXboxUserId(UserHandle(), xboxUserId), "XUserGetId")) {
    isFetchingAchievementData = false;
    return;
  }
  // The completion holds the record by shared pointer, because the user may be removed from the
  // manager before the answer arrives.
  std::shared_ptr<User> self = shared_from_this();
  GameCoreRuntimeManagerAchievementsRuntime().AchievementsForTitleAsync(
      context, xboxUserId, TitleID(), engine::ConsoleAchievementType::All, false,
      engine::ConsoleAchievementOrderBy::DefaultOrder, 0, AchievementPageSize,
      [self](engine::ConsoleResult hresult, engine::ConsoleAchievementsResultHandle result) {
        if (Succeeded(hresult, "XblAchievementsGetAchievementsForTitleIdAsync")) {
          std::vector<engine::ConsoleAchievement> records;
          if (Succeeded(GameCoreRuntimeManagerAchievementsRuntime().ResultAchievements(result, records), "XblAchievementsResultGetAchievements")) {
            self->StoreAchievements(records);
          }
        }
        CloseResult(result);
        self->isFetchingAchievementData = false;
      });
}

// Reads one achievement and merges it into the stored ones. It does not raise the fetching flag,
// so updates of several achievements may run side by side.
void GameCoreRuntimeManager::User::UpdateAchievementState(const std::string& achievementId) {
  if (IsDisposed() || IsFetchingAchievementData()) return;
  const engine::ConsoleLiveContextHandle context = XblContextHandle();
  if (context == 0) return;
  engine::ConsoleXboxUserId xboxUserId = 0;
  if (!Succeeded(GameCoreRuntimeManagerAchievementsRuntime().GetXboxUserId(UserHandle(), xboxUserId), "XUserGetId")) return;
  std::shared_ptr<User> self = shared_from_this();
  GameCoreRuntimeManagerAchievementsRuntime().AchievementAsync(context, xboxUserId, GameCoreRuntimeManager::SCID(), achievementId,
                             [self](engine::ConsoleResult hresult, engine::ConsoleAchievementsResultHandle result) {
                               if (Succeeded(hresult, "XblAchievementsGetAchievementAsync")) {
                                 std::vector<engine::ConsoleAchievement> records;
                                 if (Succeeded(GameCoreRuntimeManagerAchievementsRuntime().ResultAchievements(result, records),
                                               "XblAchievementsResultGetAchievements")) {
                                   self->StoreAchievements(records);
                                 }
                               }
                               CloseResult(result);
                             });
}

void GameCoreRuntimeManager::User::UnlockAchievement(const std::string& achievementId, uint32_t progress) {
  if (IsDisposed()) return;
  engine::ConsoleXboxUserId xboxUserId = 0;
  if (!Succeeded(GameCoreRuntimeManagerAchievementsRuntime().GetXboxUserId(UserHandle(), xboxUserId), "XUserGetId")) return;
  {
    std::lock_guard lock(unlockLock);
    const auto found = activeUnlocks.find(achievementId);
    // An equal or larger request is already on its way.
    if (found != activeUnlocks.end() && found->second >= progress) return;
    // Remembers the largest progress on its way for the id. The entry is in place before the call
    // starts, so the completion can find it, and the lock ends first because the completion takes
    // it as well.
    activeUnlocks[achievementId] = progress;
  }
  hasFetchedSinceUnlock = false;
  std::shared_ptr<User> self = shared_from_this();
  GameCoreRuntimeManagerAchievementsRuntime().UpdateAchievementAsync(
      XblContextHandle(), xboxUserId, achievementId, progress, [self, achievementId, progress](engine::ConsoleResult hresult) {
        {
          std::lock_guard lock(self->unlockLock);
          const auto found = self->activeUnlocks.find(achievementId);
          // With 50 sent and then 100, the entry holds 100: the completion of 50 leaves it alone
          // and that of 100 erases it. It goes on failure too, so the same unlock can be sent
          // again.
          if (found != self->activeUnlocks.end() && found->second <= progress) self->activeUnlocks.erase(found);
        }
        // Partial progress asks for no refresh, and neither does a full unlock after which a
        // complete fetch was already requested.
        if (Succeeded(hresult, "XblAchievementsUpdateAchievementAsync") &&
            progress >= static_cast<uint32_t>(_100PercentAchievementProgress) && !hasFetchedSinceUnlock) {
          GameCoreRuntimeManager::UpdateAchievementState(achievementId);
        }
      });
}

}  // namespace Tolvane::GameCore
