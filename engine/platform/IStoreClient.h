#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Notices of the first store's client; delivered only from inside RunCallbacks, on the
// main thread.
class IStoreClientListener {
 public:
  virtual ~IStoreClientListener() = default;
  virtual void OnOverlayActivated(bool active) = 0;
  virtual void OnStatsReceived(bool ok) = 0;
  virtual void OnClientShutdown() = 0;
  virtual void OnAchievementStored(std::string_view id) = 0;
};

// The first online store's client as the game's back-end uses it. The listener is not owned
// and must outlive the client's use of it (clear it with nullptr).
class IStoreClient {
 public:
  virtual ~IStoreClient() = default;
  virtual bool IsPresent() const = 0;
  // True when the client started; afterwards the other calls are allowed.
  virtual bool Init() = 0;
  virtual void Shutdown() = 0;
  virtual void RunCallbacks() = 0;
  virtual void SetListener(IStoreClientListener* listener) = 0;
  virtual bool IsOnHandheldDevice() const = 0;
  virtual std::string UserDisplayName() const = 0;
  virtual bool RequestCurrentStats() = 0;
  // None when the client cannot answer (not started, stats not received, unknown id).
  virtual std::optional<bool> GetAchievement(std::string_view id) const = 0;
  virtual bool SetAchievement(std::string_view id) = 0;
  virtual bool ClearAchievement(std::string_view id) = 0;
  virtual bool StoreStats() = 0;
};

}  // namespace engine
