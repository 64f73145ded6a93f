#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// The SDK's own error kind, raised by its calls with the SDK's text.
class StoreSdkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class StoreSdkAuthFailureReason : int32_t {
  Undefined = 0,
  ServiceUnavailable = 1,
  NotSignedIn = 2,
  ConnectionFailure = 3,
  NoLicense = 4,
  InvalidCredentials = 5,
  NotInitialized = 6,
  ExternalServiceFailure = 7,
};
enum class StoreSdkStatsFailureReason : int32_t {
  Undefined = 0,
  ConnectionFailure = 1,
};
// The reason's name ("ConnectionFailure", ...); the number as text for one without a name.
std::string StoreSdkFailureName(StoreSdkAuthFailureReason reason);
std::string StoreSdkFailureName(StoreSdkStatsFailureReason reason);

using StoreSdkUserId = uint64_t;

// Listener kinds of the SDK. Their calls come only from inside ProcessData, on the calling
// (main) thread.
class IStoreSdkAuthListener {
 public:
  virtual ~IStoreSdkAuthListener() = default;
  virtual void OnAuthSuccess() = 0;
  virtual void OnAuthFailure(StoreSdkAuthFailureReason reason) = 0;
  virtual void OnAuthLost() = 0;
};

class IStoreSdkStatsListener {
 public:
  virtual ~IStoreSdkStatsListener() = default;
  virtual void OnUserStatsAndAchievementsRetrieveSuccess(StoreSdkUserId userId) = 0;
  virtual void OnUserStatsAndAchievementsRetrieveFailure(StoreSdkUserId userId, StoreSdkStatsFailureReason reason) = 0;
};

// The SDK's user interface.
class IStoreSdkUser {
 public:
  virtual ~IStoreSdkUser() = default;
  // The outcome arrives at the auth listener.
  virtual void SignInGalaxy() = 0;
};

// The SDK's stats interface.
class IStoreSdkStats {
 public:
  virtual ~IStoreSdkStats() = default;
  // The outcome arrives at the stats listener.
  virtual void RequestUserStatsAndAchievements() = 0;
  // `unlockTime` in seconds since 1970, 0 while locked.
  virtual void GetAchievement(std::string_view id, bool& unlocked, uint32_t& unlockTime) = 0;
  virtual void SetAchievement(std::string_view id) = 0;
  virtual void StoreStatsAndAchievements() = 0;
  virtual void ResetStatsAndAchievements() = 0;
};

struct StoreSdkInitParams {
  std::string clientId;
  std::string clientSecret;
};

struct StoreSdkShutdownParams {
  bool preserveStaticObjects = true;
};

// The second online store's SDK as the game's back-ends use it. Every call may throw,
// StoreSdkError for the SDK's own failures. Implementations never log the credentials.
// Listeners are not owned: a listener is unregistered before it goes.
class IStoreSdk {
 public:
  virtual ~IStoreSdk() = default;
  virtual bool IsPresent() const = 0;
  // Raises StoreSdkError when the SDK does not start.
  virtual void Init(const StoreSdkInitParams& params) = 0;
  virtual void Shutdown(bool unloadModule) = 0;
  // The shutdown used inside the engine's editor.
  virtual void ShutdownEx(const StoreSdkShutdownParams& params) = 0;
  virtual void ProcessData() = 0;

  // The listener registrar.
  virtual void RegisterAuthListener(IStoreSdkAuthListener* listener) = 0;
  virtual void UnregisterAuthListener(IStoreSdkAuthListener* listener) = 0;
  virtual void RegisterStatsListener(IStoreSdkStatsListener* listener) = 0;
  virtual void UnregisterStatsListener(IStoreSdkStatsListener* listener) = 0;

  virtual IStoreSdkUser& User() = 0;
  virtual IStoreSdkStats& Stats() = 0;
};

}  // namespace engine
