// Scene transitions: the request, the transition routine with the steps it attaches to the
// scene loader, the asset-release decision, and the plain loads of cinematics and end screens.
#include "flow/GameManager.h"

#include <exception>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/EventId.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/Variant.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Scenes.h"
#include "bossrush/BossSequenceController.h"
#include "bossrush/BossStatueLoadManager.h"
#include "hero/HeroController.h"
#include "foundation/FSMUtility.h"
#include "hero/HeroControllerStates.h"
#include "flow/TransitionPoint.h"
#include "input/InputHandler.h"
#include "input/Vibration/VibrationManager.h"
#include "flow/SceneLoad.h"
#include "foundation/GCManager.h"
#include "flow/WorldInfo.h"
#include "presentation/CameraController.h"
#include "presentation/CameraTarget.h"

using GlobalEnums::GameState;

namespace {

// The hero is reached by its tag and by named calls until the game manager holds its
// controller: "HeroCtrl-LeavingScene" goes to its proxy machine, LeaveScene is called by name.
engine::SceneObject* FindHero() { return engine::World::FindWithTag("Player"); }

// Only the proxy machine hears it: the hero's other machines (super dash, spells) keep their
// states through a leave.
void SendLeavingScene(engine::SceneObject* hero) {
  if (engine::Machine* proxy = FSMUtility::LocateFSM(hero, "ProxyFSM")) proxy->SendEvent("HeroCtrl-LeavingScene");
}

void SendToCamera(CameraController* camera, std::string_view eventName) {
  if (camera != nullptr) FSMUtility::SendEventToGameObject(&camera->Object(), eventName);
}

bool IsDreamVisualization(GameManager::SceneLoadVisualizations look) {
  using Look = GameManager::SceneLoadVisualizations;
  return look == Look::Dream || look == Look::ZavirDream || look == Look::Corvessa;
}

}  // namespace

// Settles the asset-release flag of the request, then hands it to the routine. A null request is
// ignored.
void GameManager::BeginSceneTransition(std::shared_ptr<SceneLoadInfo> info) {
  if (info == nullptr) return;
  if (engine::Machine* inventory = inventoryFSM.Get()) {
    FSMUtility::SendEventToGameObject(&inventory->Object(), "INVENTORY CANCEL");
  }
  if (info->IsFirstLevelForPlayer) ResetGameTimer();
  if (BossSequenceController::IsInSequence()) {
    const HeroController* hero = HeroController::UnsafeInstance();
    if (BossSequenceController::ForceAssetUnload()) {
      info->AlwaysUnloadUnusedAssets = true;
      engine::Log::Info("Asset unload forced by next boss scene.");
    } else if (hero != nullptr && hero->IsDreamReturning()) {
      info->AlwaysUnloadUnusedAssets = true;
      engine::Log::Info("Asset unload force by death in boss sequence.");
    }
  } else if (BossStatueLoadManager::ShouldUnload()) {
    info->AlwaysUnloadUnusedAssets = true;
    engine::Log::Info("Asset unload forced by challenging new boss statue");
  }
  StartRoutine(BeginSceneTransitionRoutine(std::move(info)));
}

engine::Routine GameManager::BeginSceneTransitionRoutine(std::shared_ptr<SceneLoadInfo> info) {
  // sceneLoad doubles as the lock: it is non-null from the start of a transition until the Finish
  // step or EndFailedTransition resets it, so a second request is refused and not queued.
  if (sceneLoad != nullptr) {
    engine::Log::Error(engine::Format("Cannot scene transition to {0}, while a scene transition is in progress",
                                      info->SceneName));
    co_return;
  }
  if (!engine::Scenes::CanLoad(info->SceneName)) {
    // Checked before the level events and the hero's leave: the current room must stay whole.
    EndFailedTransition(info->SceneName, info->IsFirstLevelForPlayer);
    co_return;
  }
  IsInSceneTransition = true;
  // The local pointer keeps the load alive for the loop below after sceneLoad is reset, and lets
  // that loop tell its own load from a later one.
  auto load = std::make_shared<SceneLoad>(*this, info->SceneName);
  sceneLoad = load;
  isLoading = true;
  loadVisualization = info->Visualization;

  if (engine::SceneObject* hero = FindHero()) {
    if (HeroController* controller = hero->Get<HeroController>()) {
      // The next room enters a hero that left in a super dash or a quake in that move.
      if (controller->cState->superDashing) controller->SetSuperDashExit();
      if (controller->cState->spellQuake) controller->SetQuakeExit();
    }
    SendLeavingScene(hero);
    // Unparented, the hero survives the unload of the old room.
    hero->Transform().SetParent(nullptr);
    if (IsDreamVisualization(info->Visualization)) {
      if (HeroController* controller = hero->Get<HeroController>()) controller->SetIsEnteringDream(true);
    }
  }
  if (!info->IsFirstLevelForPlayer) NoLongerFirstGame();
  // Has to run while the old room and its objects still exist; the activation step unloads them.
  SaveLevelState();
  if (gameState != GameState::CUTSCENE) SetState(GameState::EXITING_LEVEL);
  targetScene = info->SceneName;
  entryGateName = info->EntryGateName;
  if (engine::SceneObject* hero = FindHero()) {
    // A missing leave direction is passed on as an empty value, not as direction 0.
    const engine::Variant direction =
        info->HeroLeaveDirection ? engine::Variant(static_cast<int>(*info->HeroLeaveDirection)) : engine::Variant();
    engine::Message(*hero, "LeaveScene", &direction);
  }
  if (!info->PreventCameraFadeOut) {
    if (CameraController* camera = cameraCtrl.Get()) {
      camera->FreezeInPlace(true);
      SendToCamera(camera, "FADE OUT");
    }
  }
  startedOnThisScene = false;
  // The unload of the old room changes the active scene: that must not start the room again.
  waitForManualLevelStart = true;
  // SearchEntryGate compares this with the names of the loaded scenes, so it must be the name the
  // new room loads under.
  nextSceneName = info->SceneName;
  UnloadingLevel.Raise();
  // Taken before the load begins, because the active scene may be a different one by the time the
  // old room has to be unloaded by name.
  const std::string lastSceneName = engine::Scenes::Active().Name();
  AttachTransitionSteps(*load, info, lastSceneName);
  // A listener's exception must not leave this routine: sceneLoad would stay set and later
  // transitions would be refused.
  try {
    SceneTransitionBegan.Raise(*load);
  } catch (const std::exception& error) {
    engine::Log::Error(
        "Exception in responders to GameManager.SceneTransitionBegan. Attempting to continue load regardless.");
    engine::Log::Exception(error.what());
  }
  Platform* platform = Platform::Current();
  const bool fetchesBeforeFade = platform == nullptr || platform->FetchScenesBeforeFade();
  // forceWaitFetch always holds the fetch back. Otherwise it is allowed at once if the platform
  // fetches before the fade, if there is no platform, or if there is no fade to wait for. A fetch
  // held back here is released after the loop.
  load->IsFetchAllowed = !info->forceWaitFetch && (fetchesBeforeFade || info->PreventCameraFadeOut);
  VibrationManager::StopAllVibration();
  if (platform != nullptr) {
    platform->SetSceneLoadState(true, false);
    platform->OnScreenFaded();
  }
  // Fetched additively, but the old room goes once it is in.
  roomLoadName_ = info->SceneName;
  // Begins only after the steps are attached and the fetch flag is set, so the load cannot pass a
  // stage before its step is there.
  load->Begin();

  // Counts unscaled time, so a changed time scale does not stretch the wait. With frames of 0.2 s
  // the timer goes 0.3, 0.1, -0.1 and stops blocking on the third pass. It holds the load only if
  // WaitForSceneTransitionCameraFade is set; IsReadyToActivate must be true in any case.
  float cameraFadeTimer = 0.5f;
  for (;;) {
    // A load that failed has already ended the transition.
    if (sceneLoad != load) co_return;
    cameraFadeTimer -= engine::Time::UnscaledDelta();
    const bool ready = info->IsReadyToActivate() && !(cameraFadeTimer > 0.0f && info->WaitForSceneTransitionCameraFade);
    if (ready) break;
    co_await engine::NextFrame{};
  }
  if (Platform* current = Platform::Current()) current->SetSceneLoadState(true, true);
  load->IsFetchAllowed = true;
  load->IsActivationAllowed = true;
}

// Hooks the manager's work to the stages of the load. Steps can run after the routine has ended,
// so they hold info and lastSceneName by copy, and the shared info stays alive as long as a step
// refers to it.
void GameManager::AttachTransitionSteps(SceneLoad& load, const std::shared_ptr<SceneLoadInfo>& info,
                                        const std::string& lastSceneName) {
  load.FetchComplete.Add([info] { info->NotifyFetchComplete(); });
  load.WillActivate.Add(*this, [this, info] {
    DestroyPersonalPools.Raise();
    entryDelay = info->EntryDelay;
  });
  load.ActivationComplete.Add(*this, [this, info, lastSceneName, &load] {
    engine::Scenes::UnloadNow(lastSceneName);
    RefreshTilemapInfo(info->SceneName);
    load.IsUnloadAssetsRequired = info->AlwaysUnloadUnusedAssets || IsUnloadAssetsRequired(lastSceneName, info->SceneName);
    Platform* platform = Platform::Current();
    const float maxDuration = platform != nullptr ? platform->MaximumLoadDurationForNonCriticalGarbageCollection() : 0.0f;
    const int maxSkipped =
        platform != nullptr ? platform->MaximumSceneTransitionsWithoutNonCriticalGarbageCollection() : 0;
    const std::optional<float> begin = load.BeginTime();
    // Collection is skipped only when no unload is due, the load has already run longer than
    // maxDuration and the skip count has room. With maxSkipped at 2, two such loads in a row skip
    // it and the third collects and sets the count back to 0. Without a platform maxSkipped is 0,
    // so each load asks for collection.
    if (!load.IsUnloadAssetsRequired && begin && engine::Time::RealTime() - *begin > maxDuration &&
        sceneLoadsWithoutGarbageCollect < maxSkipped) {
      ++sceneLoadsWithoutGarbageCollect;
      load.IsGarbageCollectRequired = false;
    } else {
      sceneLoadsWithoutGarbageCollect = 0;
      load.IsGarbageCollectRequired = true;
    }
    if (platform != nullptr) platform->FlushSocialEvents();
  });
  load.Complete.Add(*this, [this] {
    SetupSceneRefs(false);
    BeginScene();
    if (engine::SceneObject* map = gameMap.Get()) engine::Message(*map, "LevelReady");
  });
  load.Finish.Add(*this, [this, info, &load] {
    if (load.IsFailed) {
      EndFailedTransition(info->SceneName, info->IsFirstLevelForPlayer);
      return;
    }
    // Cleared before the hero enters and listeners are told, so that either may request a new
    // transition without being refused.
    sceneLoad.reset();
    if (Platform* platform = Platform::Current()) platform->SetSceneLoadState(false, false);
    isLoading = false;
    waitForManualLevelStart = false;
    info->NotifyFinished();
    OnNextLevelReady();
    IsInSceneTransition = false;
    OnFinishedSceneTransition.Raise();
  });
}

// A scene that cannot load ends the transition in the old room, so later transitions still run.
void GameManager::EndFailedTransition(const std::string& sceneName, bool startsRun) {
  engine::Log::Error(engine::Format("Scene transition to {0} failed; staying in the current scene.", sceneName));
  roomLoadName_.clear();
  // Resetting this also ends the waiting transition routine, which finds on its next pass that its
  // load is no longer current.
  sceneLoad.reset();
  if (Platform* platform = Platform::Current()) platform->SetSceneLoadState(false, false);
  isLoading = false;
  waitForManualLevelStart = false;
  IsInSceneTransition = false;
  ResumeAfterFailedLoad(startsRun);
}

// Leads either to the title or back to play in the room still loaded. The second way reverses what
// a leave may have changed: camera, game state, input and the hero's leaving move. It also serves
// loads refused before any leave, so the camera mode and the hero are checked before they are
// touched.
void GameManager::ResumeAfterFailedLoad(bool endRun) {
  HeroController* hero = hero_ctrl ? hero_ctrl.Get() : HeroController::SilentInstance();
  // A respawn and a run's first room (new game, continue) have no room to go back to, and a
  // dead hero cannot play on: the run ends at the title, whose menus were made lean, and the
  // slot keeps what was last saved.
  if (endRun || RespawningHero || (hero != nullptr && hero->cState->dead)) {
    // Left set, the respawn flags would steer the next entry in FindEntryPoint and EnterHero.
    RespawningHero = false;
    hazardRespawningHero = false;
    needFirstFadeIn = false;
    engine::Log::Error("The failed load leaves no room to play in; returning to the main menu.");
    StartRoutine(ReturnToMainMenu(ReturnToMainMenuSaveModes::DontSave, nullptr));
    return;
  }
  if (CameraController* camera = cameraCtrl.Get()) {
    // Only a camera the leave froze goes back to its mode: a load refused before anything
    // happened left it as it was.
    if (camera->mode == CameraController::CameraMode::FROZEN) {
      camera->SetMode(CameraController::CameraMode::PREVIOUS);
      if (CameraTarget* target = camera->camTarget.Get()) target->mode = CameraTarget::TargetMode::FOLLOW_HERO;
    }
    SendToCamera(camera, "FADE SCENE IN");
  }
  UpdateSceneName();
  if (sceneName == "Menu_Title") {
    SetState(GameState::MAIN_MENU);
  } else if (IsNonGameplayScene()) {
    SetState(GameState::CUTSCENE);
  } else {
    SetState(GameState::PLAYING);
  }
  if (InputHandler* handler = inputHandler.Get()) {
    handler->StartAcceptingInput();
    handler->AllowPause();
  }
  // The leave is cancelled only if one is under way; a load refused before LeaveScene leaves
  // nothing to cancel.
  if (hero != nullptr && hero->transitionState == HeroTransitionState::EXITING_SCENE) {
    hero->CancelLeaveScene();
  }
}

// Above the high limit assets are released whatever the route; above the low one only on a change
// of zone. Source tags 0b0010 and destination 0b0100 are such a change. Destination 0b0110 is not,
// having two tags, and source 0b0110 with destination 0b0100 is not, sharing one. A scene without
// an entry in worldInfo never counts as a zone change.
bool GameManager::IsUnloadAssetsRequired(std::string_view sourceSceneName, std::string_view destinationSceneName) {
  bool zoneTransition = false;
  if (const WorldInfo* world = worldInfo.Get()) {
    const WorldInfo::SceneInfo* source = world->GetSceneInfo(sourceSceneName);
    const WorldInfo::SceneInfo* destination = world->GetSceneInfo(destinationSceneName);
    // One zone tag on the destination that the source does not share: the AND of both sets
    // leaves none of the destination's bits.
    zoneTransition = source != nullptr && destination != nullptr && destination->ZoneTags != 0 &&
                     CountBits(destination->ZoneTags) == 1 && source->ZoneTags != destination->ZoneTags &&
                     (source->ZoneTags & destination->ZoneTags) == 0;
  }
  const int64_t usage = GCManager::GetMemoryUsage();
  if (usage > HighMemoryLimit) {
    engine::Log::Info(engine::Format("Memory exceeds high memory limit ({0}/{1}).", usage, HighMemoryLimit));
    return true;
  }
  if (zoneTransition && usage > LowMemoryLimit) {
    engine::Log::Info(engine::Format("Memory exceeds low memory limit ({0}/{1}), and this is a zone transition.",
                                     usage, LowMemoryLimit));
    return true;
  }
  return false;
}

// Warps through the normal transition with the dream look. The entry name dreamGate makes
// FindEntryPoint use the coordinates in playerData, so no gate object is needed in the room.
void GameManager::WarpToDreamGate() {
  entryGateName = "dreamGate";
  targetScene = playerData != nullptr ? playerData->dreamGateScene : std::string();
  entryDelay = 0.0f;
  if (CameraController* camera = cameraCtrl.Get()) camera->FreezeInPlace(false);
  auto info = std::make_shared<SceneLoadInfo>();
  info->SceneName = targetScene;
  info->EntryGateName = "dreamGate";
  info->AlwaysUnloadUnusedAssets = true;
  // The routine freezes the camera only along with its fade out, so with the fade prevented the
  // freeze has to be done above.
  info->PreventCameraFadeOut = true;
  info->Visualization = SceneLoadVisualizations::Dream;
  BeginSceneTransition(std::move(info));
}

// Changes rooms without a SceneLoad: no transition lock, no attached steps and no fade out, just a
// plain load through LeftScene. The new room is then started by LevelActivated.
void GameManager::ChangeToScene(const std::string& targetScene_, const std::string& entryGateName_,
                                float pauseBeforeEnter) {
  if (engine::SceneObject* hero = FindHero()) {
    SendLeavingScene(hero);
    hero->Transform().SetParent(nullptr);
  }
  NoLongerFirstGame();
  SaveLevelState();
  entryGateName = entryGateName_;
  SetState(GameState::EXITING_LEVEL);
  targetScene = targetScene_;
  entryDelay = pauseBeforeEnter;
  if (CameraController* camera = cameraCtrl.Get()) camera->FreezeInPlace(false);
  if (HeroController* hero = hero_ctrl ? hero_ctrl.Get() : HeroController::SilentInstance()) hero->ResetState();
  LeftScene(false);
}

void GameManager::LeftScene(bool doAdditiveLoad) {
  if (doAdditiveLoad) {
    StartRoutine(LoadSceneAdditive(targetScene));
  } else {
    LoadScene(targetScene);
  }
}

void GameManager::LoadScene(const std::string& destScene) {
  startedOnThisScene = false;
  nextSceneName = destScene;
  // Leaves the start of the room to LevelActivated, because nothing runs after the load here to
  // start it.
  waitForManualLevelStart = false;
  if (!engine::Scenes::CanLoad(destScene)) {
    // Checked before the level events: the current room must stay whole.
    engine::Log::Error(engine::Format("Cannot load the scene {0}; staying in the current scene.", destScene));
    ResumeAfterFailedLoad();
    return;
  }
  DestroyPersonalPools.Raise();
  UnloadingLevel.Raise();
  engine::Scenes::Load(destScene, engine::LoadMode::Single);
}

// destScene is taken by value: the routine goes on after the caller returns, so a reference could
// dangle or follow a later change of targetScene.
engine::Routine GameManager::LoadSceneAdditive(std::string destScene) {
  startedOnThisScene = false;
  nextSceneName = destScene;
  if (!engine::Scenes::CanLoad(destScene)) {
    engine::Log::Error(engine::Format("Cannot load the scene {0}; staying in the current scene.", destScene));
    ResumeAfterFailedLoad();
    co_return;
  }
  // Keeps LevelActivated from starting the room while the old one is still loaded; this routine
  // starts it at the end.
  waitForManualLevelStart = true;
  DestroyPersonalPools.Raise();
  UnloadingLevel.Raise();
  const std::string lastSceneName = engine::Scenes::Active().Name();
  // Loaded beside the old room, which goes once it is in.
  roomLoadName_ = destScene;
  std::shared_ptr<engine::SceneLoadOp> op = engine::Scenes::LoadAsync(destScene, engine::LoadMode::Additive);
  co_await op;
  // Unlike the check above, this failure comes after the room name and the manual-start flag were
  // set, so both must be cleared before play resumes.
  if (op->Failed()) {
    roomLoadName_.clear();
    waitForManualLevelStart = false;
    engine::Log::Error(engine::Format("Cannot load the scene {0}; staying in the current scene.", destScene));
    ResumeAfterFailedLoad();
    co_return;
  }
  engine::Scenes::UnloadNow(lastSceneName);
  RefreshTilemapInfo(destScene);
  // The release is awaited before the room starts, so the hero enters only when it is done.
  if (IsUnloadAssetsRequired(lastSceneName, destScene)) {
    engine::Log::Info("Unloading assets due to zone transition");
    co_await engine::Assets::ReleaseUnused();
  }
  GCManager::Collect();
  SetupSceneRefs(true);
  BeginScene();
  OnNextLevelReady();
  waitForManualLevelStart = false;
}

// Logs the call as unsupported and still carries it out, by way of the additive load and without
// the sceneLoad lock.
engine::Routine GameManager::TransitionScene(engine::Ref<TransitionPoint> gate) {
  engine::Log::Error("TransitionScene(TransitionPoint) is no longer supported");
  TransitionPoint* calling = gate.Get();
  if (calling == nullptr) co_return;
  callingGate = gate;
  HeroController* hero = hero_ctrl ? hero_ctrl.Get() : HeroController::SilentInstance();
  if (hero != nullptr) {
    if (hero->cState->superDashing) hero->SetSuperDashExit();
    if (hero->cState->spellQuake) hero->SetQuakeExit();
    SendLeavingScene(&hero->Object());
  }
  NoLongerFirstGame();
  SaveLevelState();
  SetState(GameState::EXITING_LEVEL);
  // Both names are copied into members before the wait, and the gate is not read after it, so it
  // does not matter if the gate goes away in between.
  entryGateName = calling->entryPoint;
  targetScene = calling->targetScene;
  if (hero != nullptr) hero->LeaveScene(calling->GetGatePosition());
  if (CameraController* camera = cameraCtrl.Get()) {
    camera->FreezeInPlace(true);
    SendToCamera(camera, "FADE OUT");
  }
  hasFinishedEnteringScene = false;
  co_await engine::WaitSeconds{0.5f};
  LeftScene(true);
}

void GameManager::NoLongerFirstGame() {
  if (playerData != nullptr && playerData->isFirstGame) playerData->isFirstGame = false;
}

void GameManager::LoadOpeningCinematic() {
  SetState(GameState::CUTSCENE);
  LoadScene("Intro_Cutscene");
}

engine::Routine GameManager::LoadFirstScene() {
  co_await engine::WaitEndOfFrame{};
  // Has to precede LoadScene, which clears the waitForManualLevelStart set here; the other way
  // round the flag would stay set and LevelActivated would pass the room over.
  OnWillActivateFirstLevel();
  LoadScene("Tutorial_01");
}

void GameManager::LoadVeVuzozidScene() {
  // Missing player data counts as 0 and so leads to the completion screen; state 7 does too, and 8
  // is the first to show the cinematic.
  const int state = playerData != nullptr ? playerData->vaVuvaraviState : 0;
  LoadScene(state < 8 ? "End_Game_Completion" : "Cinematic_VaVuvaravi");
}

void GameManager::LoadPermadeathUnlockScene() {
  // A record that is already nonzero skips the unlock screen and goes straight to the main menu.
  if (GetStatusRecordInt(RecordPermadeathMode) != 0) {
    StartRoutine(ReturnToMainMenu(ReturnToMainMenuSaveModes::SaveAndContinueOnFail, nullptr));
    return;
  }
  LoadScene("PermaDeath_Unlock");
}
