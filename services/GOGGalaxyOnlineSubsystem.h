#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/IStoreSdk.h"
#include "persistence/DesktopOnlineSubsystem.h"

class DesktopPlatform;

// The back-end of the second store: signs in through its SDK, then fetches the user's stats
// and achievements. Not started: the platform drops it at once. A failed or lost sign-in takes
// it out of the platform for the rest of the run. The SDK's listener calls arrive from inside
// Update on the main thread. No SDK call lets an exception out.
class GOGGalaxyOnlineSubsystem final : public DesktopOnlineSubsystem {
 public:
  // The SDK's sign-in listener.
  class Authorization final : public engine::IStoreSdkAuthListener {
   public:
    explicit Authorization(GOGGalaxyOnlineSubsystem& subsystem);
    ~Authorization() override;
    Authorization(const Authorization&) = delete;
    Authorization& operator=(const Authorization&) = delete;

    bool IsAuthorized() const { return isAuthorized; }
    void SignIn();
    void OnAuthSuccess() override;
    void OnAuthFailure(engine::StoreSdkAuthFailureReason reason) override;
    void OnAuthLost() override;
    // Leaves the SDK's registrar.
    void Dispose();

   private:
    GOGGalaxyOnlineSubsystem& subsystem;
    engine::IStoreSdkUser* user = nullptr;
    bool isAuthorized = false;
    bool registered_ = false;
  };

  // The SDK's listener for the user's stats and achievements.
  class Statistics final : public engine::IStoreSdkStatsListener {
   public:
    explicit Statistics(GOGGalaxyOnlineSubsystem& subsystem);
    ~Statistics() override;
    Statistics(const Statistics&) = delete;
    Statistics& operator=(const Statistics&) = delete;

    bool DidReceive() const { return didReceive; }
    void Request();
    void OnUserStatsAndAchievementsRetrieveSuccess(engine::StoreSdkUserId userId) override;
    void OnUserStatsAndAchievementsRetrieveFailure(engine::StoreSdkUserId userId,
                                                   engine::StoreSdkStatsFailureReason reason) override;
    void Dispose();
    // The stats interface taken at the request; null before.
    engine::IStoreSdkStats* Stats() const { return stats; }

   private:
    GOGGalaxyOnlineSubsystem& subsystem;
    bool didReceive = false;
    engine::IStoreSdkStats* stats = nullptr;
    bool registered_ = false;
  };

  static bool IsPackaged(DesktopPlatform& platform);

  explicit GOGGalaxyOnlineSubsystem(DesktopPlatform& platform);
  ~GOGGalaxyOnlineSubsystem() override;
  GOGGalaxyOnlineSubsystem(const GOGGalaxyOnlineSubsystem&) = delete;
  GOGGalaxyOnlineSubsystem& operator=(const GOGGalaxyOnlineSubsystem&) = delete;

  // The product's credentials, from the build's settings; never logged.
  const std::string ClientId;
  const std::string ClientSecret;

  bool DidInitialize() const { return didInitialize; }

  void Dispose() override;
  void Update() override;
  bool AreAchievementsFetched() const override;
  std::optional<bool> IsAchievementUnlocked(const std::string& achievementId) override;
  void PushAchievementUnlock(const std::string& achievementId) override;
  void ResetAchievements() override;

  void OnAuthorized();
  void OnAuthFailed();
  void OnStatisticsReceived();

 private:
  bool IsAuthorized() const { return authorization && authorization->IsAuthorized(); }

  engine::Ref<DesktopPlatform> platform;
  bool didInitialize = false;
  std::unique_ptr<Authorization> authorization;
  std::unique_ptr<Statistics> statistics;
};
