#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Notices of the second store's SDK; delivered only from inside ProcessData, on the main thread.
class IStoreSdkListener {
 public:
  virtual ~IStoreSdkListener() = default;
  virtual void OnAuthSuccess() = 0;
  virtual void OnAuthFailure(std::string_view reason) = 0;
  virtual void OnAuthLost() = 0;
  virtual void OnStatsRetrieved(bool ok) = 0;
};

struct StoreAchievementState {
  bool unlocked = false;
  uint32_t unlockTime = 0;  // seconds since 1970, 0 when locked
};

// The second online store's SDK as the game's back-end uses it. The credentials come from
// the build's configuration; implementations never log them.
class IStoreSdk {
 public:
  virtual ~IStoreSdk() = default;
  virtual bool IsPresent() const = 0;
  // Empty on success, else the SDK's error text.
  virtual std::string Init(std::string_view clientId, std::string_view clientSecret) = 0;
  virtual void Shutdown() = 0;
  virtual void ProcessData() = 0;
  // Not owned; nullptr clears it.
  virtual void SetListener(IStoreSdkListener* listener) = 0;
  virtual void SignIn() = 0;
  virtual void RequestUserStatsAndAchievements() = 0;
  virtual std::optional<StoreAchievementState> GetAchievement(std::string_view id) const = 0;
  virtual bool SetAchievement(std::string_view id) = 0;
  virtual bool ClearAchievement(std::string_view id) = 0;
  virtual bool StoreStatsAndAchievements() = 0;
};

}  // namespace engine
