/*
 * Holds the default behaviour that DesktopPlatform inherits and puts one platform in place at
 * start-up. A static initialiser registers Init, which creates the object; OnCreate makes it
 * current and applies the graphics tier, and BecomeCurrent then raises the notice. Setters store
 * the new value before they call a hook or raise an event, so whoever reacts reads the new state.
 * Frame rate and loading priority also keep the value found before the first change, so that it
 * can be put back.
 */
#include "persistence/Platform.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/platform/Memory.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Shader.h"
#include "foundation/CoreLoop.h"
#include "persistence/DesktopPlatform.h"

// Platform has pure virtual methods, so reflection cannot create one by itself.
REFLECT_TYPE(Platform, engine::Component) { REFLECT_NO_FACTORY(); }

REFLECT_ENUM(Platform::GraphicsTiers, "Platform.GraphicsTiers") {
  REFLECT_ENUM_VALUE(VeryLow);
  REFLECT_ENUM_VALUE(Low);
  REFLECT_ENUM_VALUE(Medium);
  REFLECT_ENUM_VALUE(High);
}

REFLECT_ENUM(Platform::ResolutionModes, "Platform.ResolutionModes") {
  REFLECT_ENUM_VALUE(Native);
  REFLECT_ENUM_VALUE(Scale);
  REFLECT_ENUM_VALUE(NativeHUDScaledMain);
}

namespace {

// The static events and the current platform belong to one engine run: a fresh engine (the
// next test, a restart) starts with no platform and no listeners.
void ResetPlatformStatics() {
  Platform::current.Reset();
  Platform::PlatformBecameCurrent.Clear();
  Platform::OnSaveStoreStateChanged.Clear();
  Platform::AchievementsFetched.Clear();
  Platform::GraphicsTierChanged.Clear();
  Platform::readInputHandler = nullptr;
  Platform::switchMainCamera = nullptr;
}

// The constant exists for its initialiser, which registers the start-up hook and the reset
// function while statics are being set up, before the engine runs.
const bool platformRegistered = [] {
  // After CoreLoop's hook (order 0): the platform's results go through the dispatcher.
  engine::Startup::Before(1, &Platform::Init);
  engine::Engine::RegisterModule(engine::EngineModule{"Platform", 1, nullptr, &ResetPlatformStatics});
  return true;
}();

}  // namespace

void Platform::Init() { CreatePlatform().BecomeCurrent(); }

Platform& Platform::CreatePlatform() {
  engine::SceneObject& object = engine::SceneObject::Create("DesktopPlatform");
  Platform& platform = object.AddComponent<DesktopPlatform>();
  // Without this the object would go away with the scene it was made in, and Current would lose
  // its platform.
  object.KeepAcrossLoads();
  return platform;
}

// OnCreate has already set current for a new platform, but only this method tells the listeners.
void Platform::BecomeCurrent() {
  current = this;
  PlatformBecameCurrent.Raise();
}

void Platform::OnCreate() {
  current = this;
  // The tier is stored first because an override or listener may read GraphicsTier() during the
  // call that follows.
  graphicsTier = InitialGraphicsTier();
  OnGraphicsTierChanged(graphicsTier);
  if (!IsMouseSupported()) {
    engine::Cursor::SetVisible(false);
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
  }
}

// Slot 0 has a name without a number. Slot 0 as Primary gives "user.dat", and slot 2 as Backup
// gives "user2.dat.bak". The index is not checked here; IsSaveSlotIndexValid does that.
std::string Platform::GetSaveSlotFileName(int slotIndex, SaveSlotFileNameUsage usage) {
  std::string name = slotIndex == 0 ? FirstSaveFileName : engine::Format(NonFirstSaveFileNameFormat, slotIndex);
  switch (usage) {
    case SaveSlotFileNameUsage::Primary: break;
    case SaveSlotFileNameUsage::Backup: name += BackupSuffix; break;
    case SaveSlotFileNameUsage::BackupMarkedForDeletion: name += BackupMarkedForDeletionSuffix; break;
  }
  return name;
}

// The four tiers map to 700, 800, 900 and 1000: Medium is 2 * 100 + 700 = 900. A value outside the
// enum gets the largest int, which in effect sets no limit.
int Platform::GetMaximumShaderLOD(GraphicsTiers tier) {
  const int value = static_cast<int>(tier);
  if (value < 0 || value > 3) return 2147483647;
  return value * 100 + 700;
}

engine::SystemLanguageId Platform::GetSystemLanguage() { return engine::App::SystemLanguage(); }

// Takes the larger of the reserved memory and half the system memory, then subtracts what is in
// use. With 3000 MB reserved, 1000 MB of it unused, and 8192 MB in the system, that is max(3000,
// 4096) - 2000 = 2096. The result is negative if use exceeds both figures.
int32_t Platform::GetEstimateAllocatableMemoryMB() {
  const int64_t reserved = engine::Memory::ReservedBytes();
  const int64_t unused = engine::Memory::UnusedReservedBytes();
  const int64_t reservedMb = reserved / 1048576;
  const int64_t usedMb = (reserved - unused) / 1048576;
  const int64_t halfSystemMb = engine::Memory::SystemMemoryMb() / 2;
  return static_cast<int32_t>(std::max(reservedMb, halfSystemMb) - usedMb);
}

// HandHeld (2) and HandHeldSmall (4) pass, Standard (0) does not, and neither does
// IncludeFutureFlags, which is negative. The mode is read through the virtual getter, so an
// override counts.
bool Platform::IsRunningOnHandHeld() { return static_cast<int32_t>(ScreenMode()) > 1; }

Platform::ScreenModeState Platform::ScreenMode() { return screenMode; }

void Platform::ScreenMode(ScreenModeState value) { SetScreenMode(value); }

void Platform::SetScreenMode(ScreenModeState newState) {
  // Setting the same mode again raises no event.
  if (newState == screenMode) return;
  screenMode = newState;
  OnScreenModeChanged.Raise(newState);
}

std::string Platform::UserDataDirectory() const { return engine::App::PersistentFolder(); }

void Platform::SaveScreenCapture(engine::Texture* texture, BoolCallback callback) {
  (void)texture;
  engine::Log::Error("SaveScreenCapture not implemented");
  if (callback) callback(false);
}

void Platform::LoadScreenCaptures(std::function<void(std::optional<std::vector<engine::Texture*>>)> callback) {
  engine::Log::Error("LoadScreenCaptures not implemented");
  if (callback) callback(std::nullopt);
}

void Platform::FetchImportData(
    std::function<void(std::optional<std::vector<std::shared_ptr<ImportDataInfo>>>)> callback) {
  if (callback) callback(std::nullopt);
}

void Platform::DisplayImportDataResultMessage(const ImportDataResult& result, std::function<void()> callback) {
  (void)result;
  if (callback) callback();
}

void Platform::CloseSystemDialogs(std::function<void()> callback) {
  if (callback) callback();
}

// An unknown state gives false and an invalid record. A known one is reported without progress, so
// both progress numbers are 0.
bool Platform::TryGetAchievementState(const std::string& id, AchievementState& state) {
  const std::optional<bool> unlocked = IsAchievementUnlocked(id);
  if (!unlocked) {
    state = AchievementState::Invalid();
    return false;
  }
  state = AchievementState{true, *unlocked, false, 0, 0};
  return true;
}

void Platform::OnGraphicsTierChanged(GraphicsTiers tier) {
  engine::Shader::SetGlobalMaximumLod(GetMaximumShaderLOD(tier));
  if (!GraphicsTierChanged.Empty()) GraphicsTierChanged.Raise(tier);
}

void Platform::ChangeGraphicsTier(GraphicsTiers tier, bool isForced) {
  // Forcing reapplies the shader limit and notifies listeners even when the tier is unchanged.
  if (tier == graphicsTier && !isForced) return;
  graphicsTier = tier;
  OnGraphicsTierChanged(tier);
}

void Platform::ResolutionMode(ResolutionModes value) {
  // While an override is held, ResolutionMode() still returns the override; the value stored here
  // shows once OnScreenFaded drops it.
  resolutionMode = value;
  OnResolutionModeChanged();
}

void Platform::OnScreenFaded() {
  const bool held = resolutionModeOverride.has_value();
  // The override is cleared before the hook runs, so the hook already sees the plain
  // resolutionMode. With no override held, nothing is raised.
  resolutionModeOverride.reset();
  if (held) OnResolutionModeChanged();
}

int Platform::VSyncCount() const { return engine::Time::VSyncCount(); }

void Platform::VSyncCount(int value) { engine::Time::SetVSyncCount(value); }

void Platform::SetTargetFrameRate(int frameRate) {
  // Zero is turned away before the remainder below, which would otherwise divide by it.
  if (frameRate == 0) {
    engine::Log::Error("Cannot set target frame rate to 0.");
    return;
  }
  const engine::Resolution resolution = engine::Screen::CurrentResolution();
  // The current settings must be recorded before they are overwritten; later calls leave that
  // first record alone.
  RecordFrameRate(resolution);
  // nearbyint under the default rounding mode sends halves to the even neighbour.
  const int refresh = static_cast<int>(std::nearbyint(resolution.refresh.Value()));
  // A negative rate ("as fast as the platform likes") divides nothing: no vertical sync.
  const int vSync = frameRate > 0 && refresh % frameRate == 0 ? refresh / frameRate : 0;
  if (Platform* platform = Current()) {
    platform->VSyncCount(vSync);
  } else {
    VSyncCount(vSync);
  }
  engine::Time::SetTargetFrameRate(frameRate);
}

bool Platform::RecordFrameRate(const engine::Resolution& resolution) {
  // One record is held at a time. Going from 60 to 30 and then to 50 still restores 60;
  // RestoreFrameRate clears the flag so that a new record can be made.
  if (canRestore) return false;
  originalResolution = resolution;
  vSyncCount = VSyncCount();
  originalFrameRate = engine::Time::TargetFrameRate();
  originalFullScreenMode = engine::Screen::Mode();
  canRestore = true;
  return true;
}

// Puts back the sync count and target rate; the recorded resolution and full-screen mode are not
// applied here.
bool Platform::RestoreFrameRate() {
  if (!canRestore) return false;
  if (Platform* platform = Current()) {
    platform->VSyncCount(vSyncCount);
  } else {
    VSyncCount(vSyncCount);
  }
  engine::Time::SetTargetFrameRate(originalFrameRate);
  canRestore = false;
  return true;
}

void Platform::SetSceneLoadState(bool isInProgress, bool isHighPriority) {
  bool cameraOn;
  // Only a high-priority load in progress raises the loading priority and turns the camera off. A
  // normal load, or the end of one, restores both.
  if (isInProgress && isHighPriority) {
    if (ChangesBackgroundLoadingPriority()) SetBackgroundLoadingPriority(engine::BackgroundLoadingPriority::High);
    cameraOn = false;
  } else {
    if (ChangesBackgroundLoadingPriority()) RestoreBackgroundLoadingPriority();
    cameraOn = true;
  }
  if (switchMainCamera) switchMainCamera(cameraOn);
}

void Platform::SetBackgroundLoadingPriority(engine::BackgroundLoadingPriority threadPriority) {
  // The original is captured once and kept after a restore, so repeated calls cannot record a
  // raised priority as the original.
  if (!originalLoadingPriority) originalLoadingPriority = engine::App::LoadingPriority();
  engine::App::SetLoadingPriority(threadPriority);
}

void Platform::RestoreBackgroundLoadingPriority() {
  if (originalLoadingPriority) engine::App::SetLoadingPriority(*originalLoadingPriority);
}

std::optional<Platform::InputHandlerState> Platform::InputHandlerNow() {
  if (!readInputHandler) return std::nullopt;
  return readInputHandler();
}

Platform::MenuActions Platform::GetMenuAction(bool submit, bool cancel, bool jump, bool attack, bool cast) {
  // With an implicit controller the menu buttons are decided before the style is looked at, and
  // submit beats cancel if both are pressed.
  if (IsControllerImplicit() && (submit || cancel)) return submit ? MenuActions::Submit : MenuActions::Cancel;
  const std::optional<InputHandlerState> input = InputHandlerNow();
  const AcceptRejectInputStyles style =
      GetAcceptRejectInputStyle(input ? input->activeGamepadType : GlobalEnums::GamepadType::NONE);
  // Game buttons come before the menu buttons, and the confirming one is tested first. Jump with
  // attack gives Submit in the non-Japanese style, but Cancel in the Japanese style, where cast
  // confirms.
  switch (style) {
    case AcceptRejectInputStyles::NonJapaneseStyle:
      if (jump) return MenuActions::Submit;
      if (attack || cast) return MenuActions::Cancel;
      break;
    case AcceptRejectInputStyles::JapaneseStyle:
      if (cast) return MenuActions::Submit;
      if (jump || attack) return MenuActions::Cancel;
      break;
  }
  if (submit) return MenuActions::Submit;
  if (cancel) return MenuActions::Cancel;
  return MenuActions::None;
}

bool Platform::WasLastInputKeyboard() const {
  const std::optional<InputHandlerState> input = InputHandlerNow();
  if (!input) return false;
  return input->lastActiveController == engine::BindingSourceType::KeyBindingSource ||
         input->lastActiveController == engine::BindingSourceType::MouseBindingSource;
}

void Platform::NotifySaveMountStateChanged(bool mounted) {
  if (OnSaveStoreStateChanged.Empty()) return;
  CoreLoop::InvokeSafe([mounted] {
    // Checked again because the listeners may have gone between posting and running. The lambda
    // captures only the flag, not the platform, so it does not depend on this object still
    // existing.
    if (!OnSaveStoreStateChanged.Empty()) OnSaveStoreStateChanged.Raise(mounted);
  });
}

void Platform::OnAchievementsFetched() {
  if (!AchievementsFetched.Empty()) AchievementsFetched.Raise();
}

void Platform::NotifyEngagedDisplayInfoChanged() {
  if (!EngagedDisplayInfoChanged.Empty()) EngagedDisplayInfoChanged.Raise();
}
