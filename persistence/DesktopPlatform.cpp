/*
 * Serves save slots, shared data, achievements and device questions on desktop, through one store
 * back-end or from local files. OnCreate sets the save folder, looks for a back-end and then
 * builds the two shared stores, so it has to run before anything asks for them. Queries that a
 * back-end can answer go to it when there is one, and otherwise get a fixed or local answer. Slot
 * reads, writes and clears go to the back-end only when it handles saves; otherwise the file work
 * is done at once and CoreLoop delivers the result. A back-end that fails at achievements is
 * parked in a list and disposed from OnFrame or OnDestroy.
 */
#include "persistence/DesktopPlatform.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Reflect.h"
#include "foundation/CoreLoop.h"
#include "persistence/Constants.h"
#include "persistence/Stores/JsonSharedData.h"
#include "persistence/Stores/PlayerPrefsSharedData.h"
#include "persistence/Stores/UpgradedSharedData.h"
#include "services/GOGGalaxyOnlineSubsystem.h"
#include "services/GameCoreOnlineSubsystem.h"
#include "services/SteamOnlineSubsystem.h"
#include "services/StreamingOnlineSubsystem.h"

REFLECT_TYPE(DesktopPlatform, Platform) {}

using engine::FileError;
using engine::Files;
using engine::FileStatus;

namespace {

// Added to the whole file name, so slot file "user1.dat" is first written as "user1.dat.new". The
// ending also keeps the temp file out of the backups, which are found by the primary name followed
// by ".bak".
constexpr std::string_view TempSuffix = ".new";
constexpr std::string_view SlotExtension = ".dat";

// Without link support the replace is done by whole-file atomic writes, so the primary name
// holds the old or the new bytes at every moment and the old bytes reach the backup first.
FileStatus ReplaceByCopies(const std::string& temp, const std::string& primary, const std::string& backup,
                           const std::vector<uint8_t>& bytes) {
  // The old bytes are read before anything is written, so an unreadable primary ends the replace
  // with all files as they were. `bytes` must be what the temp file holds, because the temp file
  // is not read back here.
  auto old = Files::ReadAllBytes(primary);
  if (!old) return old.status;
  if (FileStatus s = Files::WriteAtomic(backup, *old); !s) return s;
  if (FileStatus s = Files::WriteAtomic(primary, bytes); !s) return s;
  return Files::DeleteFile(temp);
}

}  // namespace

std::vector<DesktopPlatform::OnlineSubsystemProbe> DesktopPlatform::DefaultOnlineSubsystemProbes() {
  return {
      {"SteamOnlineSubsystem", &SteamOnlineSubsystem::IsPackaged,
       [](DesktopPlatform& platform) { return std::make_unique<SteamOnlineSubsystem>(platform); }},
      {"GOGGalaxyOnlineSubsystem", &GOGGalaxyOnlineSubsystem::IsPackaged,
       [](DesktopPlatform& platform) { return std::make_unique<GOGGalaxyOnlineSubsystem>(platform); }},
      {"GameCoreOnlineSubsystem", &GameCoreOnlineSubsystem::IsPackaged,
       [](DesktopPlatform& platform) { return std::make_unique<GameCoreOnlineSubsystem>(platform); }},
      {"StreamingOnlineSubsystem", &StreamingOnlineSubsystem::IsPackaged,
       [](DesktopPlatform&) { return std::make_unique<StreamingOnlineSubsystem>(); }},
  };
}

std::vector<DesktopPlatform::OnlineSubsystemProbe>& DesktopPlatform::OnlineSubsystemProbes() {
  static std::vector<OnlineSubsystemProbe> probes = DefaultOnlineSubsystemProbes();
  return probes;
}

DesktopPlatform::~DesktopPlatform() = default;

// ---- Creation, frames, destruction ----

void DesktopPlatform::OnCreate() {
  Platform::OnCreate();
  saveDirPath = engine::App::PersistentFolder();
  CreateOnlineSubsystem();
  localSharedData = std::make_shared<PlayerPrefsSharedData>(false);
  roamingSharedData = CreateUpgradedSharedData(std::make_shared<JsonSharedData>(saveDirPath, "shared.dat", true),
                                               std::make_shared<PlayerPrefsSharedData>(true));
  // Achievements live in the roaming store, so they count as fetched from the start.
  if (!onlineSubsystem) OnAchievementsFetched();
  vibrationHelper = std::make_unique<PlatformVibrationHelper>();
}

void DesktopPlatform::OnFrame() {
  // The withdrawn back-ends are disposed after Update has returned, because Update may be the very
  // call in which the back-end withdrew itself.
  if (onlineSubsystem) onlineSubsystem->Update();
  DisposeWithdrawnOnlineSubsystems();
  if (vibrationHelper) vibrationHelper->UpdateVibration();
}

void DesktopPlatform::OnDestroy() {
  if (onlineSubsystem) {
    onlineSubsystem->Dispose();
    onlineSubsystem.reset();
  }
  DisposeWithdrawnOnlineSubsystems();
  if (vibrationHelper) vibrationHelper->Destroy();
}

void DesktopPlatform::CreateOnlineSubsystem() {
  // Pointers into the probe table, so the table must not grow or shrink until the chosen entry has
  // been used below.
  std::vector<const OnlineSubsystemProbe*> found;
  try {
    for (const OnlineSubsystemProbe& probe : OnlineSubsystemProbes()) {
      // A probe with no isPackaged function counts as not packaged, and one with no factory is
      // passed over even when its files are there. Calling an empty std::function would throw.
      const bool packaged = probe.isPackaged && probe.isPackaged(*this);
      if (packaged && probe.create) found.push_back(&probe);
    }
  } catch (const std::exception& e) {
    engine::Log::Error("Exception while creating online subsystem: ");
    engine::Log::Exception(e.what());
    found.clear();
  }
  if (found.empty()) {
    engine::Log::Info("No online subsystems packaged.");
    return;
  }
  // With two or more there is no rule for choosing, so the program is told to quit. OnCreate still
  // carries on after this return, with no back-end, and sets up the stores.
  if (found.size() > 1) {
    engine::Log::Error("Multiple online subsystems packaged.");
    engine::App::Quit();
    return;
  }
  onlineSubsystem = found.front()->create(*this);
  if (!onlineSubsystem) return;
  engine::Log::Info("Selected online subsystem " + found.front()->className);
  // GOG Galaxy is the one back-end asked afterwards whether it started. If not, it is disposed and
  // dropped here, before OnCreate tests for a back-end, so achievements then count as fetched.
  const auto* gog = dynamic_cast<const GOGGalaxyOnlineSubsystem*>(onlineSubsystem.get());
  if (gog != nullptr && !gog->DidInitialize()) {
    onlineSubsystem->Dispose();
    onlineSubsystem.reset();
    engine::Log::Error("GOG was not initialised, will not be used as online subsystem.");
  }
}

void DesktopPlatform::OnOnlineSubsystemAchievementsFailed() {
  // Moved out before the announcement, so that listeners who ask AreAchievementsFetched already
  // get true. The object stays alive in the list because the caller is still running inside it.
  if (onlineSubsystem) withdrawnOnlineSubsystems_.push_back(std::move(onlineSubsystem));
  OnAchievementsFetched();
}

void DesktopPlatform::DisposeWithdrawnOnlineSubsystems() {
  // Taken first: a back-end's Dispose must not see the list it is being removed from.
  std::vector<std::unique_ptr<DesktopOnlineSubsystem>> withdrawn = std::move(withdrawnOnlineSubsystems_);
  // Withdrawals made during the loop land in the emptied member and wait for the next call. The
  // objects in the local list are freed together at the end of the function, after the last
  // Dispose.
  withdrawnOnlineSubsystems_.clear();
  for (std::unique_ptr<DesktopOnlineSubsystem>& backEnd : withdrawn) backEnd->Dispose();
}

bool DesktopPlatform::IncludesPlugin(const std::string& pluginName) const {
  return Files::Exists(Files::Combine({engine::App::DataFolder(), "Plugins", pluginName}));
}

std::shared_ptr<UpgradedSharedData> DesktopPlatform::CreateUpgradedSharedData(
    std::shared_ptr<ISharedData> newSharedData, std::shared_ptr<ISharedData> oldSharedData) {
  auto upgraded = std::make_shared<UpgradedSharedData>(std::move(newSharedData), std::move(oldSharedData));
  upgraded->UpgradeRoamingKeys();
  return upgraded;
}

// ---- Screen and device ----

bool DesktopPlatform::HasSteamBackEnd() const {
  // The type is tested on each call, because the back-end can be withdrawn while the game runs. A
  // dynamic_cast of a null pointer gives null, so having no back-end needs no test of its own.
  return dynamic_cast<const SteamOnlineSubsystem*>(onlineSubsystem.get()) != nullptr;
}

bool DesktopPlatform::OnSteamDeck() const {
  const auto* steam = dynamic_cast<const SteamOnlineSubsystem*>(onlineSubsystem.get());
  return steam != nullptr && steam->IsRunningOnSteamDeck();
}

bool DesktopPlatform::IsRunningOnHandHeld() {
  if (HasSteamBackEnd()) return OnSteamDeck();
  return Platform::IsRunningOnHandHeld();
}

Platform::ScreenModeState DesktopPlatform::ScreenMode() {
  // Reading the mode also sets it on a Steam Deck, so a value stored earlier gives way to HandHeld
  // each time.
  if (OnSteamDeck()) SetScreenMode(ScreenModeState::HandHeld);
  return screenMode;
}

void DesktopPlatform::ScreenMode(ScreenModeState value) {
  if (HasSteamBackEnd()) return;
  SetScreenMode(value);
}

Platform::HandHeldTypes DesktopPlatform::HandHeldType() const {
  return OnSteamDeck() ? HandHeldTypes::SteamDeck : HandHeldTypes::None;
}

bool DesktopPlatform::IsControllerImplicit() const {
  const std::optional<InputHandlerState> input = InputHandlerNow();
  return input && input->lastActiveController == engine::BindingSourceType::DeviceBindingSource;
}

// ---- Answers handed to a back-end when there is one ----

bool DesktopPlatform::WillPreloadSaveFiles() const {
  return onlineSubsystem ? onlineSubsystem->WillPreloadSaveFiles() : true;
}

bool DesktopPlatform::IsSaveStoreMounted() const {
  return onlineSubsystem ? onlineSubsystem->IsSaveStoreMounted() : true;
}

bool DesktopPlatform::IsSharedDataMounted() const {
  return onlineSubsystem ? onlineSubsystem->IsSharedDataMounted() : true;
}

void DesktopPlatform::LoadSharedDataAndNotify(bool mounted) {
  if (onlineSubsystem && onlineSubsystem->HandleLoadSharedDataAndNotify()) {
    onlineSubsystem->LoadSharedDataAndNotify(mounted);
    return;
  }
  NotifySaveMountStateChanged(mounted);
}

Platform::ISharedData& DesktopPlatform::RoamingSharedData() {
  if (onlineSubsystem && onlineSubsystem->HandlesRoamingSharedData()) {
    // A back-end may claim the roaming data and still return null; the local store then serves.
    // That store exists only after OnCreate.
    if (ISharedData* store = onlineSubsystem->RoamingSharedData()) return *store;
  }
  return *roamingSharedData;
}

std::optional<bool> DesktopPlatform::IsAchievementUnlocked(const std::string& id) {
  if (onlineSubsystem) {
    // An empty optional means the back-end has no answer, which differs from an answer of false.
    // Only then is the flag in the roaming store read, and a missing flag counts as locked.
    if (std::optional<bool> answer = onlineSubsystem->IsAchievementUnlocked(id)) return answer;
  }
  return RoamingSharedData().GetBool(id, false);
}

void DesktopPlatform::PushAchievementUnlock(const std::string& id) {
  if (onlineSubsystem) onlineSubsystem->PushAchievementUnlock(id);
  // Written with or without a back-end, so that IsAchievementUnlocked has a flag to fall back on
  // when the back-end gives no answer.
  RoamingSharedData().SetBool(id, true);
}

void DesktopPlatform::ResetAchievements() {
  if (onlineSubsystem) onlineSubsystem->ResetAchievements();
}

bool DesktopPlatform::AreAchievementsFetched() const {
  return onlineSubsystem ? onlineSubsystem->AreAchievementsFetched() : true;
}

bool DesktopPlatform::HasNativeAchievementsDialog() const {
  return onlineSubsystem ? onlineSubsystem->HasNativeAchievementsDialog() : false;
}

bool DesktopPlatform::LimitedGraphicsSettings() const {
  return onlineSubsystem ? onlineSubsystem->LimitedGraphicsSettings() : false;
}

int32_t DesktopPlatform::DefaultHudSetting() const {
  return onlineSubsystem ? onlineSubsystem->DefaultHudSetting() : 1;
}

GlobalEnums::GamepadType DesktopPlatform::OverrideGamepadDisplay(GlobalEnums::GamepadType currentGamepadType) {
  return onlineSubsystem ? onlineSubsystem->OverrideGamepadDisplay(currentGamepadType) : currentGamepadType;
}

Platform::EngagementRequirements DesktopPlatform::EngagementRequirement() const {
  return onlineSubsystem ? onlineSubsystem->EngagementRequirement() : EngagementRequirements::Invisible;
}

Platform::EngagementStates DesktopPlatform::EngagementState() const {
  return onlineSubsystem ? onlineSubsystem->EngagementState() : EngagementStates::Engaged;
}

void DesktopPlatform::ClearEngagement() {
  if (onlineSubsystem) onlineSubsystem->ClearEngagment();
}

void DesktopPlatform::BeginEngagement() {
  if (onlineSubsystem) onlineSubsystem->BeginEngagement();
}

std::string DesktopPlatform::EngagedDisplayName() const {
  return onlineSubsystem ? onlineSubsystem->EngagedDisplayName() : std::string();
}

engine::Texture* DesktopPlatform::EngagedDisplayImage() const {
  return onlineSubsystem ? onlineSubsystem->EngagedDisplayImage() : nullptr;
}

// ---- Save slots ----

std::string DesktopPlatform::GetSaveSlotPath(int slotIndex, SaveSlotFileNameUsage usage) const {
  return Files::Combine(saveDirPath, GetSaveSlotFileName(slotIndex, usage));
}

std::string DesktopPlatform::GetVersionCopyPath(const std::string& primaryPath) {
  std::string_view stem = primaryPath;
  // Only the name's ending: a folder called "saves.dat" must stay where it is.
  if (stem.ends_with(SlotExtension) && Files::FileName(primaryPath).size() > SlotExtension.size()) {
    stem.remove_suffix(SlotExtension.size());
  }
  return std::string(stem) + "_" + Constants::GAME_VERSION + std::string(SlotExtension);
}

int DesktopPlatform::GetBackupNumber(const std::string& backupBase) {
  // Works from the folder listing alone, with no counter stored anywhere. With backups 1, 2 and 3
  // of "user1.dat" present, three files are listed, number 1 is deleted and 4 is returned, so
  // after the write the numbers are 2, 3 and 4.
  std::string folder = Files::DirectoryName(backupBase);
  if (folder.empty()) folder = ".";
  const std::string baseName = Files::FileName(backupBase);

  std::vector<std::string> listed;
  for (const std::string& path : Files::ListFiles(folder)) {
    if (Files::FileName(path).starts_with(baseName)) listed.push_back(path);
  }
  if (listed.empty()) return 1;

  std::optional<int> smallest;
  std::optional<int> largest;
  std::string smallestPath;
  for (const std::string& path : listed) {
    const std::string rest = Files::FileName(path).substr(baseName.size());
    // The base name with nothing after it carries no number, but it was listed and so still counts
    // towards the limit below, as do names with other endings.
    if (rest.empty()) continue;
    // A number too large for int counts as not a number.
    const std::optional<int> number = engine::ParseInt(rest);
    if (!number) {
      engine::Log::Warning(
          engine::Format("Backup file: {0} does not have a numerical extension, and will be ignored.", path));
      continue;
    }
    if (!smallest || *number < *smallest) {
      smallest = number;
      smallestPath = path;
    }
    if (!largest || *number > *largest) largest = number;
  }
  // The limit is tested on all listed files, while the one to delete is picked among the numbered
  // ones. One file goes per call, so a folder that already holds five keeps five. A failed delete
  // is only logged.
  if (listed.size() > 2 && smallest) {
    if (FileStatus s = Files::DeleteFile(smallestPath); !s) engine::Log::Exception(s.message);
  }
  // An int-sized largest number has no successor: start the count again rather than wrap.
  if (!largest || *largest == INT32_MAX) return 1;
  return *largest + 1;
}

// Any slot number works on the file its name gives ("user-1.dat" for -1): the game manager
// checks the slot before it asks.
void DesktopPlatform::IsSaveSlotInUse(int slotIndex, BoolCallback callback) {
  if (HandlesSaves()) {
    onlineSubsystem->IsSaveSlotInUse(slotIndex, std::move(callback));
    return;
  }
  const bool inUse = Files::FileExists(GetSaveSlotPath(slotIndex, SaveSlotFileNameUsage::Primary));
  if (callback) CoreLoop::InvokeNext([callback = std::move(callback), inUse] { callback(inUse); });
}

void DesktopPlatform::ReadSaveSlot(int slotIndex, BytesCallback callback) {
  if (HandlesSaves()) {
    onlineSubsystem->ReadSaveSlot(slotIndex, std::move(callback));
    return;
  }
  LocalReadSaveSlot(slotIndex, std::move(callback));
}

void DesktopPlatform::LocalReadSaveSlot(int slotIndex, BytesCallback callback) {
  // Stays empty for a missing file and for a failed read alike; only the failed read is logged.
  std::optional<std::vector<uint8_t>> data;
  auto read = Files::ReadAllBytes(GetSaveSlotPath(slotIndex, SaveSlotFileNameUsage::Primary));
  if (read) {
    // An empty file still hands back its (no) bytes: the reader decides what they mean, and a
    // missing file stays the one case of no data.
    data = std::move(*read.value);
  } else if (read.status.error != FileError::NotFound) {
    engine::Log::Exception(read.status.message);
  }
  if (callback) CoreLoop::InvokeSafe([callback = std::move(callback), data = std::move(data)] { callback(data); });
}

void DesktopPlatform::EnsureSaveSlotSpace(int, BoolCallback callback) {
  // Answers yes without looking at the disk or asking the back-end. A lack of space shows up as
  // false from WriteSaveSlot.
  if (callback) CoreLoop::InvokeNext([callback = std::move(callback)] { callback(true); });
}

void DesktopPlatform::ClearSaveSlot(int slotIndex, BoolCallback callback) {
  if (HandlesSaves()) {
    onlineSubsystem->ClearSaveSlot(slotIndex, std::move(callback));
    return;
  }
  // The numbered backups and the version copy stay.
  const FileStatus s = Files::DeleteFile(GetSaveSlotPath(slotIndex, SaveSlotFileNameUsage::Primary));
  if (!s) engine::Log::Exception(s.message);
  if (callback) CoreLoop::InvokeNext([callback = std::move(callback), ok = s.Ok()] { callback(ok); });
}

void DesktopPlatform::WriteSaveSlot(int slotIndex, std::vector<uint8_t> bytes, BoolCallback callback) {
  if (HandlesSaves()) {
    onlineSubsystem->WriteSaveSlot(slotIndex, std::move(bytes), std::move(callback));
    return;
  }
  const bool ok = WriteSlotFiles(slotIndex, bytes);
  if (callback) CoreLoop::InvokeNext([callback = std::move(callback), ok] { callback(ok); });
}

bool DesktopPlatform::WriteSlotFiles(int slotIndex, const std::vector<uint8_t>& bytes) {
  const std::string primary = GetSaveSlotPath(slotIndex, SaveSlotFileNameUsage::Primary);
  const std::string backupBase = GetSaveSlotPath(slotIndex, SaveSlotFileNameUsage::Backup);
  const std::string temp = primary + std::string(TempSuffix);

  // A temp file still here comes from an earlier write that did not reach its end. Its bytes are
  // never taken as a save.
  if (Files::FileExists(temp)) {
    engine::Log::Warning(engine::Format(
        "Temp file <b>{0}</b> was found and is likely corrupted. The file has been deleted.", temp));
    if (FileStatus s = Files::DeleteFile(temp); !s) engine::Log::Exception(s.message);
  }
  if (!saveDirPath.empty()) (void)Files::CreateFolder(saveDirPath);

  // The atomic write flushes the ".new" file to disk before it carries the name, so the
  // replace below never publishes bytes that are not on the disk yet.
  const FileStatus tempWritten = Files::WriteAtomic(temp, bytes);
  if (!tempWritten) engine::Log::Exception(tempWritten.message);

  // Made even when the temp file failed, so the new bytes get a second chance to reach the disk.
  // Its own failure is logged and does not change the result.
  if (FileStatus s = Files::WriteAtomic(GetVersionCopyPath(primary), bytes); !s) engine::Log::Exception(s.message);

  // Returning before the backup number is chosen matters: GetBackupNumber may delete the oldest
  // backup, which should not be spent on a write that has already failed.
  if (!tempWritten) return false;
  FileStatus s;
  if (Files::FileExists(primary)) {
    const std::string backup = backupBase + std::to_string(GetBackupNumber(backupBase));
    // For slot file "user1.dat" with next number 4, "user1.dat.new" becomes "user1.dat" and the
    // old one becomes "user1.dat.bak4".
    s = Files::ReplaceFile(temp, primary, backup);
    if (s.error == FileError::NotSupported) s = ReplaceByCopies(temp, primary, backup, bytes);
  } else {
    s = Files::MoveFile(temp, primary);
  }
  if (!s) {
    engine::Log::Exception(s.message);
    return false;
  }
  return true;
}
