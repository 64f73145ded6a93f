#pragma once

#include <optional>
#include <string>

#include "persistence/DesktopOnlineSubsystem.h"

class DesktopPlatform;

// The back-end of streaming builds, where no store is reachable: achievements count as fetched
// at once and their state is left to the platform's own flags; graphics settings are limited.
class StreamingOnlineSubsystem final : public DesktopOnlineSubsystem {
 public:
  // Whether the streaming marker (a file or a folder) lies in the plug-in folder.
  static bool IsPackaged(DesktopPlatform& platform);

  StreamingOnlineSubsystem() = default;

  bool AreAchievementsFetched() const override { return true; }
  bool LimitedGraphicsSettings() const override { return true; }
  std::optional<bool> IsAchievementUnlocked(const std::string& achievementId) override {
    (void)achievementId;
    return std::nullopt;
  }
  void PushAchievementUnlock(const std::string& achievementId) override { (void)achievementId; }
  void ResetAchievements() override {}
};
