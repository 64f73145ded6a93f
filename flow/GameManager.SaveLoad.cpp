// Saving the live records to a slot, loading and installing a slot, clearing, slot summaries and
// the save icon.
#include "flow/GameManager.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/Json.h"
#include "bossrush/BossSequenceController.h"
#include "foundation/CoreLoop.h"
#include "input/InputHandler.h"
#include "persistence/Constants.h"
#include "persistence/GameConfig.h"
#include "persistence/SaveGameData.h"
#include "persistence/SceneData.h"
#include "persistence/Stores/SaveSlotFormat.h"
#include "services/AchievementHandler.h"
#include "ui/hud/CheckpointSprite.h"
#include "ui/menus/UIManager.h"

using GlobalEnums::GameState;

namespace {

// Hands the answer to CoreLoop instead of calling back directly, so a request that fails early
// does not re-enter its caller. The callback and result are captured by copy because the caller's
// locals are gone by then.
void ReportNext(const GameManager::BoolCallback& callback, bool result) {
  if (callback) CoreLoop::InvokeNext([callback, result] { callback(result); });
}

void ReportStatsNext(const GameManager::SaveStatsCallback& callback, std::optional<SaveStats> stats) {
  // The summary is moved into the closure, which then owns it until the callback runs.
  if (callback) CoreLoop::InvokeNext([callback, stats = std::move(stats)] { callback(stats); });
}

SaveStats StatsOf(const PlayerData& pd) {
  // Takes maxHealthBase, not maxHealth, for the health shown in a slot's summary.
  return SaveStats(pd.maxHealthBase, pd.geo, pd.mapZone, pd.playTime, pd.MPReserveMax, pd.permadeathMode,
                   pd.bossRushMode, pd.completionPercentage, pd.unlockedCompletionRate);
}

}  // namespace

// Saving, loading and slot summaries all ask here, so they agree on the form of the bytes.
// Changing what this returns changes how existing slots are read.
bool GameManager::UsesEncipheredSaves() const {
  const GameConfig* config = gameConfig.Get();
  const Platform* platform = Platform::Current();
  // A missing config counts as encryption not asked for, and a missing platform as an unprotected
  // file system.
  return SaveSlotFormat::UsesEncipheredForm(config != nullptr && config->useSaveEncryption,
                                            platform != nullptr && platform->IsFileSystemProtected());
}

void GameManager::RaiseGuarded(engine::Event<>& levelEvent, const char* failureText) {
  try {
    levelEvent.Raise();
  } catch (const std::exception& error) {
    engine::Log::Error(failureText);
    engine::Log::Exception(error.what());
  }
}

// ---- Saving ----

void GameManager::SaveGame() { SaveGame(profileID, nullptr); }

void GameManager::SaveGame(BoolCallback callback) { SaveGame(profileID, std::move(callback)); }

void GameManager::SaveGame(int saveSlot, BoolCallback callback) {
  if (saveSlot < 0) {
    engine::Log::Error("Save game slot not valid: " + std::to_string(saveSlot));
    ReportNext(callback, false);
    return;
  }
  // Runs before the disabled check, so the level's state is stored even when no file will be
  // written.
  SaveLevelState();
  const GameConfig* config = gameConfig.Get();
  if (config != nullptr && config->disableSaveGame) {
    engine::Log::Info("Saving game disabled. No save file written.");
    ReportNext(callback, false);
    return;
  }
  // From here on each way out has to call HideSaveIcon once, or the counter never returns to zero
  // and the icon stays.
  ShowSaveIcon();
  if (AchievementHandler* achievements = achievementHandler.Get()) {
    achievements->FlushRecordsToDisk();
  } else {
    // A missing handler is only logged: the game itself is still saved.
    engine::Log::Error("Error saving achievements (PlayerAchievements is null)");
  }
  // A record without progress must never replace a slot that holds some.
  if (playerData == nullptr) {
    engine::Log::Error("Error updating PlayerData before save (PlayerData is null)");
    HideSaveIcon();
    ReportNext(callback, false);
    return;
  }
  // The session's time is folded into the total. With 3600 stored and 120 played, the record gets
  // 3720, the timer restarts at 0 and the session start becomes 3720. Without the reset, the next
  // save would add the same 120 again.
  playerData->playTime += sessionPlayTimer;
  sessionPlayTimer = 0.0f;
  sessionStartTime = playerData->playTime;
  // The record is stamped with the target slot, while the manager's own profileID stays as it was.
  playerData->profileID = saveSlot;
  playerData->version = Constants::GAME_VERSION;
  playerData->CountGameCompletion();
  // This and the completion count change the record, so they must come before it is written out as
  // JSON below.
  BossSequenceController::UpdateStoredRun(*playerData);

  try {
    Platform* platform = Platform::Current();
    // Thrown so that a missing platform shares the cleanup in the catch block with failures in
    // encoding.
    if (platform == nullptr) throw std::runtime_error("no platform is current");
    if (sceneData == nullptr) sceneData = SceneData::sharedInstance();
    const SaveGameData record(playerData, sceneData);
    std::vector<uint8_t> bytes = SaveSlotFormat::Encode(engine::Json::Write(record), UsesEncipheredSaves());
    engine::Ref<GameManager> self(this);
    // The write may finish after the manager is gone, so the callback holds a Ref instead of this.
    // The caller is answered either way, and only the icon needs the manager.
    platform->WriteSaveSlot(saveSlot, std::move(bytes), [self, callback](bool written) {
      if (GameManager* manager = self.Get()) manager->HideSaveIcon();
      if (callback) callback(written);
    });
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("GM Save - There was an error saving the game: ") + error.what());
    HideSaveIcon();
    ReportNext(callback, false);
  }
}

void GameManager::ShowSaveIcon() {
  UIManager* menus = UIManager::instance();
  // The counter lets overlapping saves share one icon: two saves take it 0, 1, 2 and back 1, 0, so
  // the icon appears once and goes when the last save ends.
  if (saveIconShowCounter == 0 && menus != nullptr) {
    if (CheckpointSprite* icon = menus->checkpointSprite.Get()) icon->Show();
  }
  // Counted even when there is no menu or icon, so that the matching HideSaveIcon still balances.
  ++saveIconShowCounter;
}

void GameManager::HideSaveIcon() {
  --saveIconShowCounter;
  if (saveIconShowCounter != 0) return;
  UIManager* menus = UIManager::instance();
  if (menus == nullptr) return;
  if (CheckpointSprite* icon = menus->checkpointSprite.Get()) icon->Hide();
}

void GameManager::WillTerminateInBackground() {
  // Outside play and pause there is no run in progress to keep, so nothing is written.
  if (gameState != GameState::PLAYING && gameState != GameState::PAUSED) return;
  engine::Log::Info("Saving in background, because we're about to terminate.");
  SaveGame();
}

// ---- Loading ----

void GameManager::LoadGame(int saveSlot, BoolCallback callback) {
  if (!Platform::IsSaveSlotIndexValid(saveSlot)) {
    engine::Log::Error(engine::Format("Cannot load from invalid save slot index {0}", saveSlot));
    ReportNext(callback, false);
    return;
  }
  Platform* platform = Platform::Current();
  if (platform == nullptr) {
    engine::Log::Info(engine::Format("Error loading save file for slot {0}: {1}", saveSlot, "no platform is current"));
    ReportNext(callback, false);
    return;
  }
  engine::Ref<GameManager> self(this);
  platform->ReadSaveSlot(saveSlot, [self, saveSlot, callback](std::optional<std::vector<uint8_t>> bytes) {
    GameManager* manager = self.Get();
    // Returns void, which lets the checks below log, answer the caller and leave in one statement.
    // It captures by reference, so it must not be kept beyond this callback.
    auto fail = [&](const std::string& why) {
      engine::Log::Info(engine::Format("Error loading save file for slot {0}: {1}", saveSlot, why));
      if (callback) callback(false);
    };
    if (manager == nullptr) return fail("the game manager is gone");
    if (!bytes) return fail("the slot holds no data");
    // Decoded into a record of its own: the live records change only once it is whole.
    SaveSlotRecord<SaveGameData> decoded = SaveSlotFormat::DecodeRecord<SaveGameData>(*bytes, manager->UsesEncipheredSaves());
    if (!decoded) return fail(decoded.message);
    // Installed before the callback reports success, so the caller already finds the new records
    // in place.
    manager->SetLoadedGameData(*decoded.record, saveSlot);
    if (callback) callback(true);
  });
}

void GameManager::LoadGameFromUI(int saveSlot) {
  // The manager and slot are parameters, not captures: a coroutine keeps its parameters in its own
  // frame, while captures would die with this temporary lambda at the first suspension.
  StartRoutine([](GameManager& manager, int slot) -> engine::Routine {
    if (UIManager* menus = manager.ui ? manager.ui.Get() : UIManager::instance()) menus->ContinueGame();
    auto result = std::make_shared<std::optional<bool>>();
    manager.LoadGame(slot, [result](bool loaded) { *result = loaded; });
    while (!result->has_value()) co_await engine::NextFrame{};
    // The run continues only after the slot is installed. A failed load goes back to the main
    // menu, because the continue screen was already opened above.
    if (**result) {
      manager.ContinueGame();
    } else if (UIManager* menus = manager.ui ? manager.ui.Get() : UIManager::instance()) {
      menus->UIGoToMainMenu();
    }
  }(*this, saveSlot));
}

void GameManager::SetLoadedGameData(const std::string& jsonData, int saveSlot) {
  const SaveSlotRecord<SaveGameData> read = SaveSlotFormat::ReadNewRecord<SaveGameData>(jsonData);
  if (!read) {
    engine::Log::Error(engine::Format("Error loading save data for slot {0}: {1}", saveSlot, read.message));
    // A text that cannot be read changes nothing: the live records and profileID stay as they
    // were.
    return;
  }
  SetLoadedGameData(*read.record, saveSlot);
}

void GameManager::SetLoadedGameData(const SaveGameData& saveGameData, int saveSlot) {
  // The records are swapped in, shared instances included, before the input handler and platform
  // are told, so that both find the new data when they look.
  playerData = saveGameData.playerData;
  PlayerData::instance(playerData);
  sceneData = saveGameData.sceneData;
  SceneData::instance(sceneData);
  profileID = saveSlot;
  if (InputHandler* handler = inputHandler.Get()) handler->RefreshPlayerData();
  if (Platform* platform = Platform::Current()) platform->OnSetGameData(profileID);
}

// ---- Clearing, summaries, slot questions ----

void GameManager::ClearSaveFile(int saveSlot, BoolCallback callback) {
  if (!Platform::IsSaveSlotIndexValid(saveSlot)) {
    engine::Log::Error(engine::Format("Cannot clear invalid save slot index {0}", saveSlot));
    ReportNext(callback, false);
    return;
  }
  Platform* platform = Platform::Current();
  if (platform == nullptr) {
    ReportNext(callback, false);
    return;
  }
  engine::Log::Info(engine::Format("Save file {0} {1}", saveSlot, "clearing..."));
  engine::Ref<GameManager> self(this);
  platform->ClearSaveSlot(saveSlot, [self, saveSlot, callback](bool cleared) {
    engine::Log::Info(engine::Format("Save file {0} {1}", saveSlot, cleared ? "cleared" : "failed to clear"));
    // The live records are reset only once the platform confirms the clear; after a failure they
    // keep their contents.
    if (cleared) {
      if (GameManager* manager = self.Get()) {
        if (manager->playerData != nullptr) manager->playerData->Reset();
        if (manager->sceneData != nullptr) manager->sceneData->Reset();
      }
    }
    if (callback) callback(cleared);
  });
}

// Decodes the slot into a record of its own and leaves the live ones alone, so a menu can ask
// during play. An invalid index, an empty slot and unreadable data all answer with no summary.
void GameManager::GetSaveStatsForSlot(int saveSlot, SaveStatsCallback callback) {
  if (!Platform::IsSaveSlotIndexValid(saveSlot)) {
    engine::Log::Error(engine::Format("Cannot get save stats for invalid slot {0}", saveSlot));
    ReportStatsNext(callback, std::nullopt);
    return;
  }
  Platform* platform = Platform::Current();
  if (platform == nullptr) {
    ReportStatsNext(callback, std::nullopt);
    return;
  }
  // Worked out now and captured by value, so the callback needs no reference to the manager.
  const bool enciphered = UsesEncipheredSaves();
  platform->ReadSaveSlot(saveSlot, [saveSlot, callback, enciphered](std::optional<std::vector<uint8_t>> bytes) {
    if (!bytes) {
      ReportStatsNext(callback, std::nullopt);
      return;
    }
    SaveSlotRecord<SaveGameData> decoded = SaveSlotFormat::DecodeRecord<SaveGameData>(*bytes, enciphered);
    // A record can decode well and still carry no player data; the test stops the dereference
    // below.
    if (!decoded || decoded.record->playerData == nullptr) {
      engine::Log::Error("Error while loading save file for slot " + std::to_string(saveSlot) +
                         " Exception: " + (decoded ? std::string("no player data") : decoded.message));
      ReportStatsNext(callback, std::nullopt);
      return;
    }
    const PlayerData& pd = *decoded.record->playerData;
    engine::Log::Info(engine::Format("pd.maxHealth: {0} pd.maxHealthBase: {1}", pd.maxHealth, pd.maxHealthBase));
    ReportStatsNext(callback, StatsOf(pd));
  });
}

void GameManager::HasSaveFile(int saveSlot, BoolCallback callback) {
  if (Platform* platform = Platform::Current()) {
    platform->IsSaveSlotInUse(saveSlot, std::move(callback));
  } else {
    // Without a platform the answer is false, deferred like the other early failures.
    ReportNext(callback, false);
  }
}

void GameManager::EnsureSaveSlotSpace(BoolCallback callback) {
  if (Platform* platform = Platform::Current()) {
    // Asks about the slot in use, so profileID has to be set before this is called.
    platform->EnsureSaveSlotSpace(profileID, std::move(callback));
  } else {
    ReportNext(callback, false);
  }
}
