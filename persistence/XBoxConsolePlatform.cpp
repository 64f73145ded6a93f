/*
 * Gives the console's answers to the platform interface, and does real work in three places: the
 * two shared stores, the vibration helper and the display's frame rate. OnCreate has to run first,
 * because the store accessors dereference pointers that it fills. A mount report is passed to the
 * main thread, where it replaces a load still under way; the load routine waits for both stores
 * and then notifies listeners. Save slot requests are answered with fixed results.
 */
#include "persistence/XBoxConsolePlatform.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Assets.h"
#include "foundation/CoreLoop.h"
#include "services/AchievementIDMap.h"
#include "services/GameCore/GameCoreSharedData.h"

REFLECT_TYPE(XBoxConsolePlatform, Platform) {}

using engine::PlatformId;
using Tolvane::GameCore::GameCoreSharedData;

XBoxConsolePlatform::~XBoxConsolePlatform() = default;

void XBoxConsolePlatform::OnCreate() {
  Platform::OnCreate();
  // May come back null, which LookUpAchievement allows for.
  achievementIDMap = engine::Assets::Resource<AchievementIDMap>("XB1AchievementMap");
  localSharedData = std::make_shared<GameCoreSharedData>("localSharedData", "localSharedData.dat");
  sharedData = std::make_shared<GameCoreSharedData>("sharedData", "sharedData.dat");
  platformVibrationHelper = std::make_unique<PlatformVibrationHelper>();
}

void XBoxConsolePlatform::OnFrame() {
  // The helper exists only from OnCreate on, hence the test here and in OnDestroy.
  if (platformVibrationHelper) platformVibrationHelper->UpdateVibration();
}

void XBoxConsolePlatform::OnDestroy() {
  if (platformVibrationHelper) platformVibrationHelper->Destroy();
}

bool XBoxConsolePlatform::IsXboxOne() {
  const PlatformId id = engine::App::Platform();
  // Overlaps with IsGameCoreConsole: GameCoreXboxOne satisfies both, so it gets the 30 frame video
  // limit and also the refresh rate path in SetTargetFrameRate.
  return id == PlatformId::XboxOne || id == PlatformId::GameCoreXboxOne;
}

bool XBoxConsolePlatform::IsGameCoreConsole() {
  const PlatformId id = engine::App::Platform();
  return id == PlatformId::GameCoreXboxOne || id == PlatformId::GameCoreXboxSeries;
}

std::string XBoxConsolePlatform::DisplayName() const { return std::string(engine::App::PlatformName()); }

float XBoxConsolePlatform::EnterSceneWait() const {
  // Narrower than IsXboxOne: GameCoreXboxOne gets no wait.
  return engine::App::Platform() == PlatformId::XboxOne ? 0.2f : 0.0f;
}

int32_t XBoxConsolePlatform::ExtendedVideoBlankFrames() const { return IsXboxOne() ? 1 : 0; }

int32_t XBoxConsolePlatform::MaxVideoFrameRate() const { return IsXboxOne() ? 30 : 60; }

// ---- Shared data ----

void XBoxConsolePlatform::LoadSharedDataAndNotify(bool mounted) {
  // The lambda may run after this platform is gone. It therefore holds a Ref, which is tested
  // before use, and not the bare pointer.
  engine::Ref<XBoxConsolePlatform> self(this);
  CoreLoop::InvokeSafe([self, mounted] {
    XBoxConsolePlatform* platform = self.Get();
    if (platform == nullptr) return;
    // Stops a load still waiting before handling the newer report, so two routines do not run side
    // by side and the older one cannot announce a mount after an unmount.
    if (platform->loadingSharedDataRoutine) {
      platform->StopRoutine(platform->loadingSharedDataRoutine);
      platform->loadingSharedDataRoutine = {};
    }
    if (!mounted) {
      // The flag changes before listeners are told, so one that asks HasMountedSharedData from its
      // handler sees the new state. The load routine keeps the same order.
      platform->hasMountedSharedData = false;
      platform->NotifySaveMountStateChanged(false);
      return;
    }
    platform->loadingSharedDataRoutine = platform->StartRoutine(platform->LoadSharedDataRoutine(mounted));
  });
}

engine::Routine XBoxConsolePlatform::LoadSharedDataRoutine(bool mounted) {
  // Both loads are requested before the first wait, so neither request is held back by the other
  // store. No callback is passed; the loop below polls HasLoaded once a frame until both stores
  // say yes.
  localSharedData->LoadData(nullptr);
  sharedData->LoadData(nullptr);
  while (!localSharedData->HasLoaded() || !sharedData->HasLoaded()) co_await engine::NextFrame{};
  // Only a load that came in reports the mount: one stopped by a newer mount request or an
  // unmount must not tell listeners that data is there.
  hasMountedSharedData = true;
  NotifySaveMountStateChanged(mounted);
  loadingSharedDataRoutine = {};
}

Platform::ISharedData& XBoxConsolePlatform::LocalSharedData() { return *localSharedData; }

Platform::ISharedData& XBoxConsolePlatform::RoamingSharedData() { return *sharedData; }

// ---- Save slots: none are kept, and every answer comes inside the request ----

void XBoxConsolePlatform::IsSaveSlotInUse(int slotIndex, BoolCallback callback) {
  (void)slotIndex;
  if (callback) callback(false);
}

void XBoxConsolePlatform::ReadSaveSlot(int slotIndex, BytesCallback callback) {
  (void)slotIndex;
  // No value means that there is no slot data, which differs from an empty byte vector.
  if (callback) callback(std::nullopt);
}

void XBoxConsolePlatform::EnsureSaveSlotSpace(int slotIndex, BoolCallback callback) {
  (void)slotIndex;
  // Reports space although nothing is kept: a caller that goes on to WriteSaveSlot gets its false
  // there.
  if (callback) callback(true);
}

void XBoxConsolePlatform::WriteSaveSlot(int slotIndex, std::vector<uint8_t> bytes, BoolCallback callback) {
  (void)slotIndex, (void)bytes;
  if (callback) callback(false);
}

void XBoxConsolePlatform::ClearSaveSlot(int slotIndex, BoolCallback callback) {
  (void)slotIndex;
  if (callback) callback(false);
}

// ---- Achievements: left to the runtime ----

void XBoxConsolePlatform::LookUpAchievement(const std::string& id) {
  AchievementIDMap* map = achievementIDMap.Get();
  if (map == nullptr) return;
  AchievementIDMap::AchievementIDPair pair;
  (void)map->TryGetAchievementInformation(id, pair);
}

bool XBoxConsolePlatform::TryGetAchievementState(const std::string& id, AchievementState& state) {
  LookUpAchievement(id);
  // Overwrites whatever the caller had in the state, so old contents cannot pass for an answer.
  state = AchievementState::Invalid();
  return false;
}

std::optional<bool> XBoxConsolePlatform::IsAchievementUnlocked(const std::string& id) {
  AchievementState state;
  // TryGetAchievementState above returns false, so its answer leads on to nullopt, meaning
  // unknown, which callers must keep apart from false, meaning locked.
  if (TryGetAchievementState(id, state) && state.isValid) return state.isUnlocked;
  return std::nullopt;
}

void XBoxConsolePlatform::PushAchievementUnlock(const std::string& id) { LookUpAchievement(id); }

void XBoxConsolePlatform::UpdateAchievementProgress(const std::string& id, int value, int max) {
  (void)value, (void)max;
  LookUpAchievement(id);
}

// ---- Frame rate ----

void XBoxConsolePlatform::SetTargetFrameRate(int frameRate) {
  // Other devices leave the rate to the base class and do not touch the display mode here.
  if (!IsGameCoreConsole()) {
    Platform::SetTargetFrameRate(frameRate);
    return;
  }
  // The list of modes is asked for once per platform object and its result is not used.
  if (!hasEverCalledResolution) {
    hasEverCalledResolution = true;
    (void)engine::Screen::Resolutions();
  }
  const engine::Resolution resolution = engine::Screen::CurrentResolution();
  // Has to come before SetResolution, while this value still describes the mode in use before the
  // change.
  RecordFrameRate(resolution);
  // A negative rate ("as fast as possible") has no refresh ratio: 0 lets the display choose.
  const auto refresh = static_cast<uint32_t>(std::max(frameRate, 0));
  // Size and screen mode are passed back as they are; only the refresh rate differs. A rate of 60
  // asks for 60/1, and -1 asks for 0/1.
  engine::Screen::SetResolution(resolution.width, resolution.height, engine::Screen::Mode(),
                                engine::RefreshRate{refresh, 1});
  // One vertical sync per frame ties the pace to the refresh rate just requested.
  engine::Time::SetVSyncCount(1);
  // Gets the caller's number unchanged, so a negative rate still arrives here as negative, unlike
  // in the refresh ratio.
  engine::Time::SetTargetFrameRate(frameRate);
}

bool XBoxConsolePlatform::RestoreFrameRate() {
  // With nothing to go back to, the display is left alone and the caller is told so.
  if (!canRestore) return false;
  // Puts back size, screen mode and refresh rate together, then lets the base class do its part
  // and supply the result.
  engine::Screen::SetResolution(originalResolution.width, originalResolution.height, originalFullScreenMode,
                                originalResolution.refresh);
  return Platform::RestoreFrameRate();
}
