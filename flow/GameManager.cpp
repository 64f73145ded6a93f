#include "flow/GameManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/audio/Snapshot.h"
#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Machine.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/RawInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Variant.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "bossrush/BossSequenceController.h"
#include "flow/SceneManager.h"
#include "flow/WorldInfo.h"
#include "foundation/CoreLoop.h"
#include "foundation/TimeScaleIndependentUpdate.h"
#include "input/InputHandler.h"
#include "persistence/GameConfig.h"
#include "persistence/GameSettings.h"
#include "persistence/SceneData.h"
#include "presentation/CameraController.h"
#include "presentation/GameCameras.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/MusicCue.h"
#include "services/AchievementHandler.h"
#include "ui/hud/AchievementPopupHandler.h"
#include "ui/hud/CinematicSkipPopup.h"
#include "ui/hud/StandaloneLoadingSpinner.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/MenuStyles.h"
#include "ui/widgets/SaveSlotButton.h"
#include "world/props/ResetDynamicHierarchy.h"

using GlobalEnums::GameState;

namespace {

engine::Ref<GameManager> g_instance;

}  // namespace

GameManager::GameManager() : startedOnThisScene(true) {}

GameManager* GameManager::instance() {
  if (GameManager* registered = g_instance.Get()) return registered;
  GameManager* found = engine::World::FindFirst<GameManager>();
  if (found == nullptr) {
    engine::Log::Error("Couldn't find a Game Manager, make sure one exists in the scene.");
    return nullptr;
  }
  g_instance = engine::Ref<GameManager>(found);
  found->Object().KeepAcrossLoads();
  return found;
}

GameManager* GameManager::UnsafeInstance() { return g_instance.Get(); }

// ---- Creation and set-up ----

void GameManager::OnCreate() {
  if (!g_instance) {
    g_instance = engine::Ref<GameManager>(this);
    Object().KeepAcrossLoads();
  } else if (g_instance.Get() != this) {
    // A title scene loaded again brings a second manager: the first one stays.
    engine::Destroy(Object());
    return;
  }
  SetupGameRefs();
}

void GameManager::SetupGameRefs() {
  playerData = PlayerData::sharedInstance();
  sceneData = SceneData::sharedInstance();
  if (GameCameras* cams = GameCameras::instance()) {
    gameCams = engine::Ref<GameCameras>(cams);
    cameraCtrl = cams->cameraController;
    soulOrb_fsm = cams->soulOrbFSM;
    soulVessel_fsm = cams->soulVesselFSM;
    if (engine::Transform* inventory = cams->Transform().FindChild("HudCamera/Inventory")) {
      inventoryFSM = engine::Ref<engine::Machine>(inventory->Object().Get<engine::Machine>());
    }
  }
  gameSettings = std::make_shared<GameSettings>();
  inputHandler = engine::Ref<InputHandler>(Object().Get<InputHandler>());
  // A handler created before the manager on their object has waited for these settings.
  if (InputHandler* handler = inputHandler.Get()) handler->UseGameSettings(gameSettings);
  achievementHandler = engine::Ref<AchievementHandler>(Object().Get<AchievementHandler>());
  if (AchievementPopupHandler* popups = AchievementPopupHandler::Instance.Get()) popups->Setup(achievementHandler.Get());
  Platform* platform = Platform::Current();
  if (platform != nullptr) platform->AdjustGraphicsSettings(*gameSettings);
  if (!inputHandler) engine::Log::Error("Couldn't find InputHandler component.");
  if (!achievementHandler) engine::Log::Error("Couldn't find AchievementHandler component.");
  if (platform != nullptr) platform->SetDisengageHandler(this);
  // Only a scene that replaces the room: the event registers' list audit and the
  // dynamic-hierarchy reconnect hang on this notice, and a boss room or a preload beside the
  // room must leave the room's props as play left them.
  willActivateToken_ = engine::Scenes::willActivate.Add(*this, [this](const std::string& name, engine::LoadMode mode) {
    const bool replacesRoom = mode == engine::LoadMode::Single || (!roomLoadName_.empty() && name == roomLoadName_);
    if (!replacesRoom) return;
    roomLoadName_.clear();
    NotifyNextSceneWillActivate();
  });
  NextSceneWillActivate.Add([] { ResetDynamicHierarchy::ForceReconnectAll(); });
  levelActivatedToken_ = engine::World::ActiveChanged().Add(
      *this, [this](engine::Scene* from, engine::Scene* to) { LevelActivated(from, to); });
}

void GameManager::OnStart() {
  if (g_instance.Get() != this) return;
  GameConfig* config = gameConfig.Get();
  if (config == nullptr) return;
  // Reset first, unlock second: both flags together leave the permadeath record unlocked.
  if (config->clearRecordsOnStart) ResetStatusRecords();
  if (config->unlockPermadeathMode) SetStatusRecordInt(RecordPermadeathMode, 1);
  if (config->unlockBossRushMode) SetStatusRecordInt(RecordBossRushMode, 1);
  if (config->clearPreferredLanguageSetting) {
    if (Platform* platform = Platform::Current()) platform->LocalSharedData().DeleteKey("GameLangSet");
  }
  if (gameSettings != nullptr && gameSettings->CommandArgumentUsed("-forcelang")) {
    engine::Log::Info("== Language option forced on by command argument.");
    config->hideLanguageOption = true;
  }
}

void GameManager::OnDisable() {
  if (!levelActivatedToken_) return;
  engine::World::ActiveChanged().Remove(*levelActivatedToken_);
  levelActivatedToken_.reset();
}

void GameManager::OnDestroy() {
  if (willActivateToken_) engine::Scenes::willActivate.Remove(*willActivateToken_);
  if (levelActivatedToken_) engine::World::ActiveChanged().Remove(*levelActivatedToken_);
  if (g_instance.Get() != this) return;
  g_instance = engine::Ref<GameManager>();
  if (Platform* platform = Platform::Current(); platform != nullptr && platform->DisengageHandler() == this) {
    platform->SetDisengageHandler(nullptr);
  }
}

void GameManager::OnAppQuit() {
  if (!startedLanguageDisabled) return;
  if (GameConfig* config = gameConfig.Get()) config->hideLanguageOption = true;
}

// ---- Per frame ----

void GameManager::IncreaseGameTimer(float& timer) {
  const float delta = engine::Time::UnscaledDelta();
  if (delta < 1.0f) timer += delta;
}

void GameManager::OnFrame() {
  currentLoadDuration = isLoading ? currentLoadDuration + engine::Time::UnscaledDelta() : 0.0f;
  if (gameState == GameState::ENTERING_LEVEL || gameState == GameState::PLAYING ||
      gameState == GameState::EXITING_LEVEL) {
    IncreaseGameTimer(sessionPlayTimer);
  }
  UpdateEngagement();
}

void GameManager::UpdateEngagement() {
  Platform* platform = Platform::Current();
  if (platform == nullptr) return;
  using States = Platform::EngagementStates;
  const States engagement = platform->EngagementState();
  if (gameState == GameState::PLAYING || gameState == GameState::PAUSED) {
    if (engagement != States::Engaged && !isEmergencyReturningToMenu) {
      engine::Log::Info("Engagement is not set up right, returning to menu...");
      EmergencyReturnToMenu([] {});
    }
    return;
  }
  if (gameState != GameState::MAIN_MENU) return;
  UIManager* menus = UIManager::instance();
  if (menus == nullptr) return;
  if (menus->didLeaveEngageMenu) {
    const InputHandler* handler = inputHandler.Get();
    const bool acceptingInput = handler != nullptr && handler->acceptingInput;
    if (engagement != States::Engaged && acceptingInput && !menus->IsAnimatingMenus() &&
        menus->menuState != GlobalEnums::MainMenuState::ENGAGE_MENU) {
      menus->UIGoToEngageMenu();
      for (const auto* slot : {&menus->slotOne, &menus->slotTwo, &menus->slotThree, &menus->slotFour}) {
        if (SaveSlotButton* button = slot->Get()) button->ClearCache();
      }
    }
    return;
  }
  if (menus->menuState != GlobalEnums::MainMenuState::ENGAGE_MENU) return;
  if (engagement == States::Engaged) {
    if (!platform->IsPlayerPrefsLoaded()) return;
    if (platform->RequiresPreferencesSyncOnEngage()) {
      engine::Log::Info("Syncing preferences...");
      menus->LoadStoredSettings();
      // The engaged user's own language, pad and title style.
      Tolvane::Localization::Language::LoadLanguage();
      if (InputHandler* handler = inputHandler.Get()) {
        handler->SetActiveGamepadType(engine::DeviceManager::ActiveDevice());
      }
      if (MenuStyles* styles = MenuStyles::Instance()) styles->LoadStyle(false, true);
    }
    menus->didLeaveEngageMenu = true;
    if (platform->IsSavingAllowedByEngagement()) {
      menus->UIGoToMainMenu();
    } else {
      menus->UIGoToNoSaveMenu();
    }
    return;
  }
  if (engagement == States::NotEngaged && engine::RawInput::AnyPressed()) platform->BeginEngagement();
  platform->UpdateWaitingForEngagement();
}

// ---- Emergency return ----

void GameManager::EmergencyReturnToMenu(std::function<void()> callback) {
  isEmergencyReturningToMenu = true;
  engine::Log::Info("Performing emergency return to menu...");
  if (BossSequenceController::IsInSequence()) BossSequenceController::RestoreBindings();
  if (callback) CoreLoop::InvokeNext(std::move(callback));
  if (InputHandler* handler = inputHandler.Get()) handler->StopUIInput();
  if (CameraController* camera = cameraCtrl.Get()) camera->FreezeInPlace(false);
  if (engine::Snapshot* snapshot = noMusicSnapshot.Get()) snapshot->BlendTo(0.0f);
  if (engine::Snapshot* snapshot = noAtmosSnapshot.Get()) snapshot->BlendTo(0.0f);
  if (const StandaloneLoadingSpinner* prefab = standaloneLoadingSpinnerPrefab.Get()) {
    engine::SceneObject& made = engine::Instantiate(prefab->Object());
    if (auto* spinner = made.Get<StandaloneLoadingSpinner>()) spinner->Setup(this);
    made.KeepAcrossLoads();
  }
  // The way back must not stop at a faulty listener.
  try {
    UnloadingLevel.Raise();
  } catch (const std::exception& error) {
    engine::Log::Error("Error while UnloadingLevel in QuitToMenu, attempting to continue regardless.");
    engine::Log::Exception(error.what());
  }
  try {
    DestroyPersonalPools.Raise();
  } catch (const std::exception& error) {
    engine::Log::Error("Error while DestroyingPersonalPools in QuitToMenu, attempting to continue regardless.");
    engine::Log::Exception(error.what());
  }
  engine::Machine::Broadcast(engine::EventId::GetOrCreate("QUIT TO MENU"));
  waitForManualLevelStart = true;
  engine::Scenes::Load("Quit_To_Menu");
}

// ---- Level events and small operations ----

// A faulty listener must not stop the save or the death routine waiting for it.
void GameManager::SaveLevelState() {
  RaiseGuarded(SavePersistentObjects, "Error while SavePersistentObjects, attempting to continue regardless.");
}

void GameManager::ResetSemiPersistentItems() {
  ResetSemiPersistentObjects.Raise();
  if (sceneData != nullptr) sceneData->ResetSemiPersistentItems();
}

void GameManager::DoDestroyPersonalPools() {
  if (!DestroyPersonalPools.Empty()) DestroyPersonalPools.Raise();
}

void GameManager::LoadedBoss() { OnLoadedBoss.Raise(); }

void GameManager::RefreshLocalization() { RefreshLanguageText.Raise(); }

void GameManager::RefreshParticleSystems() { RefreshParticleLevel.Raise(); }

void GameManager::NotifyNextSceneWillActivate() { NextSceneWillActivate.Raise(); }

void GameManager::ResetGameTimer() {
  sessionPlayTimer = 0.0f;
  sessionStartTime = playerData != nullptr ? playerData->playTime : 0.0f;
}

engine::SceneObject* GameManager::GetSceneManager() const {
  const SceneManager* settings = sm.Get();
  return settings != nullptr ? &settings->Object() : nullptr;
}

float GameManager::GetSceneWidth() { return IsGameplayScene() ? sceneWidth : 0.0f; }

float GameManager::GetSceneHeight() { return IsGameplayScene() ? sceneHeight : 0.0f; }

float GameManager::GetImplicitCinematicVolume() const {
  if (gameSettings == nullptr) return 1.0f;
  return std::clamp(gameSettings->masterVolume / 10.0f, 0.0f, 1.0f) *
         std::clamp(gameSettings->soundVolume / 10.0f, 0.0f, 1.0f);
}

void GameManager::MatchBackerCreditsSetting() {
  if (playerData != nullptr && gameSettings != nullptr) playerData->backerCredits = gameSettings->backerCredits > 0;
}

void GameManager::EnablePermadeathMode() { SetStatusRecordInt(RecordPermadeathMode, 1); }

void GameManager::RegisterSkippable(ISkippable* skippable) {
  if (!skippables) skippables.emplace();
  skippables->push_back({skippable, engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(skippable))});
}

void GameManager::DeregisterSkippable(ISkippable* skippable) {
  if (!skippables) return;
  auto found = std::find_if(skippables->begin(), skippables->end(),
                            [skippable](const SkippableEntry& entry) { return entry.skippable == skippable; });
  if (found != skippables->end()) skippables->erase(found);
}

void GameManager::SkipCutscene() { StartRoutine(SkipCutsceneNoMash()); }

engine::Routine GameManager::SkipCutsceneNoMash() {
  if (gameState != GameState::CUTSCENE) co_return;
  UIManager* menus = ui ? ui.Get() : UIManager::instance();
  if (menus != nullptr) {
    if (CinematicSkipPopup* popup = menus->cinematicSkipPopup.Get()) popup->Hide();
  }
  if (skippables) {
    // A skippable destroyed without deregistering is passed over.
    std::erase_if(*skippables, [](const SkippableEntry& entry) {
      return !entry.owner.IsEmpty() && !entry.owner.IsAlive();
    });
  }
  if (skippables && !skippables->empty()) co_await skippables->front().skippable->Skip();
  if (InputHandler* handler = inputHandler.Get()) handler->skippingCutscene = false;
}

void GameManager::UpdateUIStateFromGameState() {
  if (!ui) ui = engine::Ref<UIManager>(engine::World::FindFirst<UIManager>());
  UIManager* menus = ui.Get();
  if (menus == nullptr) {
    engine::Log::Error("GM: Could not find the UI manager in this scene.");
    return;
  }
  menus->SetUIStartState(gameState);
}

template <auto Operation, class First, class Second>
void GameManager::CallWithArgumentPair(const engine::Variant& args) {
  const std::vector<engine::Variant>* list = args.ListPtr();
  std::optional<First> first;
  std::optional<Second> second;
  if (list != nullptr && list->size() == 2) {
    first = (*list)[0].As<First>();
    second = (*list)[1].As<Second>();
  }
  if (!first || !second) {
    engine::Log::Error(engine::Format("GameManager: a call by name needs a list of two arguments, not {0}",
                                      args.TypeName()));
    return;
  }
  (this->*Operation)(*first, *second);
}

REFLECT_ENUM(GameManager::SceneLoadVisualizations, "GameManager.SceneLoadVisualizations") {
  REFLECT_ENUM_VALUE(Default);
  REFLECT_ENUM_VALUE(Custom);
  REFLECT_ENUM_VALUE(Dream);
  REFLECT_ENUM_VALUE(Colosseum);
  REFLECT_ENUM_VALUE(ZavirDream);
  REFLECT_ENUM_VALUE(ContinueFromSave);
  REFLECT_ENUM_VALUE(Corvessa);
}

REFLECT_ENUM(GameManager::ReturnToMainMenuSaveModes, "GameManager.ReturnToMainMenuSaveModes") {
  REFLECT_ENUM_VALUE(SaveAndCancelOnFail);
  REFLECT_ENUM_VALUE(SaveAndContinueOnFail);
  REFLECT_ENUM_VALUE(DontSave);
}

REFLECT_ENUM(GameManager::ControllerConnectionStates, "GameManager.ControllerConnectionStates") {
  REFLECT_ENUM_VALUE(DetachedDevice);
  REFLECT_ENUM_VALUE(DummyDevice);
  REFLECT_ENUM_VALUE(NullDevice);
  REFLECT_ENUM_VALUE(PossiblyConnected);
  REFLECT_ENUM_VALUE(ConnectedAndReady);
}

REFLECT_TYPE(GameManager, engine::Component) {
  // Settings of the scene object.
  REFLECT_FIELD(verboseMode);
  REFLECT_FIELD(gameConfig);
  REFLECT_FIELD(timeTool);
  REFLECT_FIELD(startedLanguageDisabled);
  REFLECT_FIELD(actorSnapshotUnpaused);
  REFLECT_FIELD(actorSnapshotPaused);
  REFLECT_FIELD(silentSnapshot);
  REFLECT_FIELD(noMusicSnapshot);
  REFLECT_FIELD(noAtmosSnapshot);
  REFLECT_FIELD(isUsingCustomLoadAnimation);
  REFLECT_FIELD(standaloneLoadingSpinnerPrefab);
  REFLECT_FIELD(audioManager);
  REFLECT_FIELD(noMusicCue);
  REFLECT_FIELD(worldInfo);
  // Run state, readable by name.
  REFLECT_FIELD_NOSAVE(gameState);
  REFLECT_FIELD_NOSAVE(isPaused);
  REFLECT_FIELD_NOSAVE(sceneName);
  REFLECT_FIELD_NOSAVE(nextSceneName);
  REFLECT_FIELD_NOSAVE(entryGateName);
  REFLECT_FIELD_NOSAVE(entryDelay);
  REFLECT_FIELD_NOSAVE(profileID);
  REFLECT_FIELD_NOSAVE(sessionPlayTimer);
  REFLECT_FIELD_NOSAVE(startedOnThisScene);
  REFLECT_FIELD_NOSAVE(RespawningHero);
  REFLECT_FIELD_NOSAVE(targetScene);
  REFLECT_FIELD_NOSAVE(IsInSceneTransition);
  REFLECT_READONLY_PROPERTY(PlayTime, PlayTime);
  REFLECT_READONLY_PROPERTY(CurrentLoadDuration, CurrentLoadDuration);
  REFLECT_READONLY_PROPERTY(TimeSlowed, TimeSlowed);

  // Core operations.
  REFLECT_METHOD(SetState);
  REFLECT_METHOD(SaveLevelState);
  REFLECT_METHOD(ResetSemiPersistentItems);
  REFLECT_METHOD(DoDestroyPersonalPools);
  REFLECT_METHOD(LoadedBoss);
  REFLECT_METHOD(RefreshLocalization);
  REFLECT_METHOD(RefreshParticleSystems);
  REFLECT_METHOD(ResetGameTimer);
  REFLECT_METHOD(GetPlayerDataBool);
  REFLECT_METHOD(GetCurrentMapZone);
  REFLECT_METHOD(GetSceneManager);
  REFLECT_METHOD(GetSceneWidth);
  REFLECT_METHOD(GetSceneHeight);
  REFLECT_METHOD(GetImplicitCinematicVolume);
  REFLECT_METHOD(MatchBackerCreditsSetting);
  REFLECT_METHOD(EnablePermadeathMode);
  REFLECT_METHOD(ApplyNativeInput);
  REFLECT_METHOD(SkipCutscene);
  REFLECT_METHOD(SkipCutsceneNoMash);
  REFLECT_METHOD(UpdateUIStateFromGameState);
  REFLECT_METHOD(UpdateSceneName);
  REFLECT_METHOD(GetBaseSceneName);
  REFLECT_METHOD(GetSceneZoneName);
  REFLECT_METHOD(CountBits);
  REFLECT_METHOD(IsMenuScene);
  REFLECT_METHOD(IsTitleScreenScene);
  REFLECT_METHOD(IsCinematicScene);
  REFLECT_METHOD(IsNonGameplayScene);
  REFLECT_METHOD(IsGameplayScene);
  REFLECT_METHOD(IsStagTravelScene);
  REFLECT_METHOD(IsBetaEndScene);
  REFLECT_METHOD(IsTutorialScene);
  REFLECT_METHOD(IsTestScene);
  REFLECT_METHOD(IsBossDoorScene);
  REFLECT_METHOD(ShouldKeepHUDCameraActive);

  // Pause, freeze moments and the game's factor of the clock.
  REFLECT_METHOD_AS("FreezeMoment", static_cast<void (Self::*)(int)>(&Self::FreezeMoment));
  REFLECT_METHOD_AS("SetTimeScale", static_cast<void (Self::*)(float)>(&Self::SetTimeScale));
  REFLECT_METHOD(SetIsInventoryOpen);

  // Scene transitions and scene begin.
  REFLECT_METHOD(WarpToDreamGate);
  REFLECT_METHOD(LeftScene);
  REFLECT_METHOD(LoadScene);
  REFLECT_METHOD(NoLongerFirstGame);
  REFLECT_METHOD(LoadOpeningCinematic);
  REFLECT_METHOD(LoadVeVuzozidScene);
  REFLECT_METHOD(LoadPermadeathUnlockScene);
  REFLECT_METHOD(FinishedEnteringScene);

  // Saving, death and respawn, the start and end of a run.
  REFLECT_METHOD_AS("SaveGame", static_cast<void (Self::*)()>(&Self::SaveGame));
  REFLECT_METHOD(LoadGameFromUI);
  REFLECT_METHOD(ShowSaveIcon);
  REFLECT_METHOD(HideSaveIcon);
  REFLECT_METHOD(WillTerminateInBackground);
  REFLECT_METHOD(PlayerDead);
  REFLECT_METHOD(PlayerDeadFromHazard);
  REFLECT_METHOD(ReadyForRespawn);
  REFLECT_METHOD(HazardRespawn);
  REFLECT_METHOD(FadeSceneIn);
  REFLECT_METHOD(FadeSceneInWithDelay);
  REFLECT_METHOD(ContinueGame);
  REFLECT_METHOD(QuitGame);
  REFLECT_METHOD(TimePasses);

  // Player data by field name; the two-argument forms take a list of both arguments.
  REFLECT_METHOD_AS("SetPlayerDataBool", (&Self::CallWithArgumentPair<&Self::SetPlayerDataBool, std::string, bool>));
  REFLECT_METHOD_AS("SetPlayerDataInt", (&Self::CallWithArgumentPair<&Self::SetPlayerDataInt, std::string, int>));
  REFLECT_METHOD_AS("SetPlayerDataFloat", (&Self::CallWithArgumentPair<&Self::SetPlayerDataFloat, std::string, float>));
  REFLECT_METHOD_AS("SetPlayerDataString", (&Self::CallWithArgumentPair<&Self::SetPlayerDataString, std::string, std::string>));
  REFLECT_METHOD_AS("SetPlayerDataVector3", (&Self::CallWithArgumentPair<&Self::SetPlayerDataVector3, std::string, engine::Vec3>));
  REFLECT_METHOD_AS("IntAdd", (&Self::CallWithArgumentPair<&Self::IntAdd, std::string, int>));
  REFLECT_METHOD(IncrementPlayerDataInt);
  REFLECT_METHOD(DecrementPlayerDataInt);
  REFLECT_METHOD(GetPlayerDataInt);
  REFLECT_METHOD(GetPlayerDataFloat);
  REFLECT_METHOD(GetPlayerDataString);
  REFLECT_METHOD(GetPlayerDataVector3);

  // Player-data book-keeping.
  REFLECT_METHOD(EquipCharm);
  REFLECT_METHOD(UnequipCharm);
  REFLECT_METHOD(CalculateNotchesUsed);
  REFLECT_METHOD(RefreshOvercharm);
  REFLECT_METHOD(UpdateBlueHealth);
  REFLECT_METHOD(StartSoulLimiter);
  REFLECT_METHOD(EndSoulLimiter);
  REFLECT_METHOD(UpdateGameMap);
  REFLECT_METHOD(CheckAllMaps);
  REFLECT_METHOD(CountGameCompletion);
  REFLECT_METHOD(CountCharms);
  REFLECT_METHOD(CountJournalEntries);
  REFLECT_METHOD(ActivateTestingCheats);
  REFLECT_METHOD(GetAllPowerups);
  REFLECT_METHOD(SetCurrentMapZoneAsRespawn);
  REFLECT_METHOD(SetMapZoneToSpecific);

  // Scene lists and small queries.
  REFLECT_METHOD(AddToScenesVisited);
  REFLECT_METHOD(AddToBenchList);
  REFLECT_METHOD(AddToGrubList);
  REFLECT_METHOD(AddToFlameList);
  REFLECT_METHOD(AddToCocoonList);
  REFLECT_METHOD(AddToDreamPlantList);
  REFLECT_METHOD(AddToDreamPlantCList);
  REFLECT_METHOD(GetIsSceneVisited);
  REFLECT_METHOD(GetSceneNameString);
  REFLECT_METHOD(GetEntryGateName);
  REFLECT_METHOD(GetLanguageAsString);
  REFLECT_METHOD(SetGameMap);
  REFLECT_METHOD(IsGamePaused);
  REFLECT_METHOD(GetControllerConnectionState);

  // Story hooks.
  REFLECT_METHOD(StoryRecord_death);
  REFLECT_METHOD(StoryRecord_rescueGrub);
  REFLECT_METHOD(StoryRecord_defeatedShade);
  REFLECT_METHOD(StoryRecord_discoveredArea);
  REFLECT_METHOD(StoryRecord_travelledToArea);
  REFLECT_METHOD(StoryRecord_bankDeposit);
  REFLECT_METHOD(StoryRecord_bankWithdraw);
  REFLECT_METHOD(StoryRecord_boughtCorniferMap);
  REFLECT_METHOD(StoryRecord_visited);
  REFLECT_METHOD(StoryRecord_defeated);
  REFLECT_METHOD(StoryRecord_jiji);
  REFLECT_METHOD(StoryRecord_rodeStag);
  REFLECT_METHOD(StoryRecord_acquired);
  REFLECT_METHOD(StoryRecord_bought);
  REFLECT_METHOD(StoryRecord_quit);
  REFLECT_METHOD(StoryRecord_rest);
  REFLECT_METHOD(StoryRecord_upgradeNail);
  REFLECT_METHOD(StoryRecord_heartPiece);
  REFLECT_METHOD(StoryRecord_maxHealthUp);
  REFLECT_METHOD(StoryRecord_soulPiece);
  REFLECT_METHOD(StoryRecord_maxSoulUp);
  REFLECT_METHOD(StoryRecord_charmsChanged);
  REFLECT_METHOD(StoryRecord_charmEquipped);
  REFLECT_METHOD(StoryRecord_start);
  REFLECT_METHOD(RecordGameComplete);

  // Achievements and status records.
  REFLECT_METHOD(AwardAchievement);
  REFLECT_METHOD(QueueAchievement);
  REFLECT_METHOD(AwardQueuedAchievements);
  REFLECT_METHOD(IsAchievementAwarded);
  REFLECT_METHOD(ClearAllAchievements);
  REFLECT_METHOD(CheckCharmAchievements);
  REFLECT_METHOD(CheckGrubAchievements);
  REFLECT_METHOD(CheckStagStationAchievements);
  REFLECT_METHOD(CheckMapAchievement);
  REFLECT_METHOD(CheckJournalAchievements);
  REFLECT_METHOD(CheckBanishmentAchievement);
  REFLECT_METHOD(CheckAllAchievements);
  REFLECT_METHOD_AS("SetStatusRecordInt", (&Self::CallWithArgumentPair<&Self::SetStatusRecordInt, std::string, int>));
  REFLECT_METHOD(GetStatusRecordInt);
  REFLECT_METHOD(ResetStatusRecords);
  REFLECT_METHOD(SaveStatusRecords);
}
