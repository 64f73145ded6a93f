#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Result codes of the first store's calls and notices; OK (1) is the one success.
enum class StoreResult : int32_t {
  OK = 1,
  Fail = 2,
  NoConnection = 3,
  InvalidParam = 4,
  AccessDenied = 5,
  Timeout = 6,
  Busy = 7,
  ServiceUnavailable = 8,
};
// "OK", "Fail", ...; the number as text for a code without a name.
std::string StoreResultName(StoreResult result);

// The notices the client delivers, only from inside RunCallbacks, on the calling (main) thread.
struct StoreOverlayActivated {
  uint8_t active = 0;  // non-zero: the overlay opened
};
struct StoreStatsReceived {
  StoreResult result = StoreResult::Fail;
  uint64_t userId = 0;
};
struct StoreClientShutdown {};
struct StoreAchievementStored {
  std::string achievementName;
  uint32_t currentProgress = 0;
  uint32_t maxProgress = 0;
};

// Severity 1 is a warning, anything else information.
using StoreWarningHook = std::function<void(int severity, std::string_view text)>;
// 0 is never a registration.
using StoreCallbackId = int;

// The first online store's client as the game's back-end uses it. Any call may throw (the
// back-ends catch and log); calls other than IsPresent and Init need a started client.
// Registered handlers stay until unregistered; the registrant unregisters before it goes.
class IStoreClient {
 public:
  virtual ~IStoreClient() = default;
  virtual bool IsPresent() const = 0;
  // True when the client started.
  virtual bool Init() = 0;
  virtual void Shutdown() = 0;
  virtual void RunCallbacks() = 0;
  // An empty hook clears it.
  virtual void SetWarningMessageHook(StoreWarningHook hook) = 0;
  virtual StoreCallbackId RegisterOverlayActivated(std::function<void(const StoreOverlayActivated&)> handler) = 0;
  virtual StoreCallbackId RegisterStatsReceived(std::function<void(const StoreStatsReceived&)> handler) = 0;
  virtual StoreCallbackId RegisterClientShutdown(std::function<void(const StoreClientShutdown&)> handler) = 0;
  virtual StoreCallbackId RegisterAchievementStored(std::function<void(const StoreAchievementStored&)> handler) = 0;
  virtual void UnregisterCallback(StoreCallbackId id) = 0;

  virtual bool IsOnHandheldDevice() const = 0;
  virtual std::string UserDisplayName() const = 0;
  // The answer arrives as a StoreStatsReceived notice.
  virtual bool RequestCurrentStats() = 0;
  // False when the call fails (unknown id, nothing fetched); `achieved` is then left alone.
  virtual bool GetAchievement(std::string_view id, bool& achieved) = 0;
  virtual bool SetAchievement(std::string_view id) = 0;
  virtual bool StoreStats() = 0;
  virtual bool ResetAllStats(bool achievementsToo) = 0;
};

}  // namespace engine
