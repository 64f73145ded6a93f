#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/Platform.h"

// A desktop store back-end as the desktop platform uses it: every question the platform may
// ask, in this order, each with the answer of a store that handles nothing. A back-end
// overrides what its store provides; the achievement operations it must supply. A back-end
// that handles game saves calls the given callbacks on the main thread. Main thread only.
class DesktopOnlineSubsystem {
 public:
  virtual ~DesktopOnlineSubsystem() = default;

  virtual void Dispose() {}
  // Once per frame, from the platform's per-frame step.
  virtual void Update() {}
  // No value: the back-end does not know, and the platform answers from its own flags.
  virtual std::optional<bool> IsAchievementUnlocked(const std::string& achievementId) = 0;
  virtual void PushAchievementUnlock(const std::string& achievementId) = 0;
  virtual void ResetAchievements() = 0;
  virtual bool AreAchievementsFetched() const = 0;
  virtual bool HasNativeAchievementsDialog() const { return false; }
  virtual bool LimitedGraphicsSettings() const { return false; }
  virtual GlobalEnums::GamepadType OverrideGamepadDisplay(GlobalEnums::GamepadType currentGamepadType) {
    return currentGamepadType;
  }
  virtual int32_t DefaultHudSetting() const { return 1; }
  // Empty: no signed-in store user.
  virtual std::string UserId() const { return {}; }
  virtual bool HandlesGameSaves() const { return false; }
  virtual bool HandlesRoamingSharedData() const { return false; }
  // Null: none.
  virtual Platform::ISharedData* RoamingSharedData() { return nullptr; }
  virtual bool WillPreloadSaveFiles() const { return true; }
  // The slot operations of a back-end that does not handle saves never call back.
  virtual void IsSaveSlotInUse(int slotIndex, Platform::BoolCallback callback) { (void)slotIndex, (void)callback; }
  virtual void ReadSaveSlot(int slotIndex, Platform::BytesCallback callback) { (void)slotIndex, (void)callback; }
  virtual void WriteSaveSlot(int slotIndex, std::vector<uint8_t> bytes, Platform::BoolCallback callback) {
    (void)slotIndex, (void)bytes, (void)callback;
  }
  virtual void ClearSaveSlot(int slotIndex, Platform::BoolCallback callback) { (void)slotIndex, (void)callback; }
  virtual Platform::EngagementRequirements EngagementRequirement() const {
    return Platform::EngagementRequirements::Invisible;
  }
  virtual Platform::EngagementStates EngagementState() const { return Platform::EngagementStates::Engaged; }
  virtual std::string EngagedDisplayName() const { return {}; }
  virtual engine::Texture* EngagedDisplayImage() const { return nullptr; }
  virtual void BeginEngagement() {}
  virtual void ClearEngagment() {}
  virtual bool IsSaveStoreMounted() const { return true; }
  virtual bool IsSharedDataMounted() const { return true; }
  virtual bool HandleLoadSharedDataAndNotify() const { return false; }
  virtual void LoadSharedDataAndNotify(bool mounted) { (void)mounted; }
};
