// The start and the end of a run of play: a new game, continuing an installed save, the return
// to the title through the quit-to-menu scene, quitting, the platform's disengage notice, and
// the world changes that happen while the player is away.
#include "flow/GameManager.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Snapshot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Machine.h"
#include "engine/platform/App.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoadOp.h"
#include "engine/scene/Scenes.h"
#include "bossrush/BossSequenceController.h"
#include "flow/SceneManager.h"
#include "foundation/FSMUtility.h"
#include "input/InputHandler.h"
#include "input/Vibration/VibrationManager.h"
#include "persistence/SaveDataUpgradeHandler.h"
#include "persistence/SceneData.h"
#include "persistence/StaticVariableList.h"
#include "presentation/CameraController.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/MusicCue.h"
#include "ui/hud/StandaloneLoadingSpinner.h"
#include "ui/menus/UIManager.h"

using GlobalEnums::CameraFadeType;
using GlobalEnums::GameState;

namespace {

// The fade to black before a run starts, and the blend of the silent snapshots under it.
constexpr float StartFadeSeconds = 2.6f;
// Shorter than the 2.6 second fade, so the blend has 0.6 seconds to spare before the start
// routines go on.
constexpr float StartSnapshotBlend = 2.0f;
// Likewise shorter than the 2.0 second quit fade that follows it.
constexpr float QuitSnapshotBlend = 1.5f;
constexpr float QuitFadeUnscaledSeconds = 2.0f;
constexpr float QuitBlankerSeconds = 0.5f;

void BlendTo(const engine::Ref<engine::Snapshot>& snapshot, float seconds) {
  if (engine::Snapshot* mix = snapshot.Get()) mix->BlendTo(seconds);
}

}  // namespace

// ---- New game ----

void GameManager::StartNewGame(bool permadeathMode, bool bossRushMode) {
  // The record stores the mode as a number, 1 for permadeath and 0 for an ordinary run.
  if (playerData != nullptr) playerData->permadeathMode = permadeathMode ? 1 : 0;
  if (Platform* platform = Platform::Current()) platform->PrepareForNewGame(profileID);
  MatchBackerCreditsSetting();
  if (!bossRushMode) {
    StartRoutine(RunStartNewGame());
    return;
  }
  // A boss rush begins like a continued save at the respawn point its overrides set.
  if (playerData != nullptr) playerData->AddCVPlayerDataOverrides();
  // The overrides are written before this routine starts, so the record it upgrades and respawns
  // from already holds them.
  StartRoutine(RunContinueGame());
}

engine::Routine GameManager::RunStartNewGame() {
  if (CameraController* camera = cameraCtrl.Get()) camera->FadeOut(CameraFadeType::START_FADE);
  BlendTo(noMusicSnapshot, StartSnapshotBlend);
  BlendTo(noAtmosSnapshot, StartSnapshotBlend);
  co_await engine::WaitSeconds{StartFadeSeconds};
  if (Platform* platform = Platform::Current()) platform->SetSceneLoadState(true, true);
  if (UIManager* menus = ui ? ui.Get() : UIManager::instance()) menus->MakeMenuLean();
  auto info = std::make_shared<SceneLoadInfo>();
  info->SceneName = "Opening_Sequence";
  info->IsFirstLevelForPlayer = true;
  info->AlwaysUnloadUnusedAssets = true;
  // The START_FADE above has already darkened the screen, so the transition neither fades out
  // again nor waits for a fade.
  info->PreventCameraFadeOut = true;
  info->WaitForSceneTransitionCameraFade = false;
  info->Visualization = SceneLoadVisualizations::Custom;
  BeginSceneTransition(std::move(info));
}

// ---- Continue ----

void GameManager::ContinueGame() {
  // StartNewGame makes the same call, so both ways into a run apply this setting before their
  // routine starts.
  MatchBackerCreditsSetting();
  StartRoutine(RunContinueGame());
}

// Fades out, brings the records up to date, borrows the hero from a scene loaded beside the
// current one, drops that scene and then respawns. The new-game routine instead goes straight to a
// scene transition.
engine::Routine GameManager::RunContinueGame() {
  if (CameraController* camera = cameraCtrl.Get()) camera->FadeOut(CameraFadeType::START_FADE);
  BlendTo(noMusicSnapshot, StartSnapshotBlend);
  BlendTo(noAtmosSnapshot, StartSnapshotBlend);
  co_await engine::WaitSeconds{StartFadeSeconds};

  // Applied only after the fade wait, when the blend to the silent snapshot has had time to
  // finish.
  if (AudioManager* audio = audioManager.Get()) audio->ApplyMusicCue(noMusicCue.Get(), 0.0f, 0.0f, false);
  if (UIManager* menus = ui ? ui.Get() : UIManager::instance()) menus->MakeMenuLean();
  if (Platform* platform = Platform::Current()) platform->SetSceneLoadState(true, true);
  isLoading = true;
  loadVisualization = SceneLoadVisualizations::Default;
  SetState(GameState::LOADING);

  // The upgrade may hand back new records: everything reads the shared ones from here on.
  SaveDataUpgradeHandler::UpgradeSaveData(playerData, sceneData);
  if (playerData != nullptr) PlayerData::instance(playerData);
  if (sceneData != nullptr) SceneData::instance(sceneData);

  // The hero's scene: its hero object stays when the scene goes.
  std::shared_ptr<engine::SceneLoadOp> pickup = engine::Scenes::LoadAsync("Ostrel_Pickup", engine::LoadMode::Additive);
  // The load is additive, so the current scene stays until the hero has arrived. The operation is
  // kept in a variable because its outcome is read after the wait.
  co_await pickup;
  if (pickup->Failed()) {
    // Without the hero there is nothing to respawn: back to the title, the slot untouched.
    if (Platform* platform = Platform::Current()) platform->SetSceneLoadState(false, false);
    isLoading = false;
    engine::Log::Error("The hero's scene could not be loaded; returning to the main menu.");
    // The load state and isLoading are put back before this, so the return does not start with a
    // load still marked as running.
    co_await ReturnToMainMenu(ReturnToMainMenuSaveModes::DontSave, nullptr);
    co_return;
  }
  // References are set up and a frame passes while the hero's scene is still loaded; only then is
  // it removed.
  SetupSceneRefs(false);
  co_await engine::NextFrame{};
  if (engine::Scenes::ByName("Ostrel_Pickup") != nullptr) engine::Scenes::UnloadNow("Ostrel_Pickup");
  if (Platform* platform = Platform::Current()) platform->SetSceneLoadState(false, false);
  needFirstFadeIn = true;
  isLoading = false;
  // Comes last: by now the records are installed, the loading flag is down and the first fade-in
  // is requested.
  ReadyForRespawn(true);
}

// ---- Return to the title ----

engine::Routine GameManager::ReturnToMainMenu(ReturnToMainMenuSaveModes saveMode, BoolCallback callback) {
  if (InputHandler* handler = inputHandler.Get()) handler->PreventPause();
  VibrationManager::StopAllVibration();
  // Before the save, so that the slot keeps the charms the player wore before the run.
  if (BossSequenceController::IsInSequence()) BossSequenceController::RestoreBindings();
  StoryRecord_quit();
  // Runs before the save, so the changes made while the player is away reach the slot. With
  // DontSave they touch only the live record.
  TimePasses();

  if (saveMode == ReturnToMainMenuSaveModes::DontSave) {
    // Nothing was written, so the caller hears false although the return itself goes on.
    if (callback) callback(false);
  } else {
    // Shared with the save's callback, so the answer has somewhere to go even if this routine has
    // ended. Empty means still waiting.
    auto result = std::make_shared<std::optional<bool>>();
    SaveGame(profileID, [result](bool saved) { *result = saved; });
    while (!result->has_value()) co_await engine::NextFrame{};
    // Called before the cancel test, so the caller learns of a failed save whether or not the
    // return continues.
    if (callback) callback(**result);
    // A failed save stops here in this mode, before the camera freezes or the level is torn down,
    // so the player stays in the game. In the other saving modes the return goes on.
    if (saveMode == ReturnToMainMenuSaveModes::SaveAndCancelOnFail && !**result) co_return;
  }

  if (CameraController* camera = cameraCtrl.Get()) {
    camera->FreezeInPlace(true);
    camera->FadeOut(CameraFadeType::JUST_FADE);
  }
  BlendTo(noMusicSnapshot, QuitSnapshotBlend);
  BlendTo(noAtmosSnapshot, QuitSnapshotBlend);
  // Unscaled: the return also runs from the pause menu, where the game clock stands.
  for (float waited = 0.0f; waited < QuitFadeUnscaledSeconds;) {
    co_await engine::NextFrame{};
    waited += engine::Time::UnscaledDelta();
  }

  if (Platform* platform = Platform::Current()) platform->SetSceneLoadState(true, true);
  if (const StandaloneLoadingSpinner* prefab = standaloneLoadingSpinnerPrefab.Get()) {
    engine::SceneObject& made = engine::Instantiate(prefab->Object());
    // The Single load below replaces the loaded scenes, and the spinner has to survive that to
    // stay on screen.
    made.KeepAcrossLoads();
    if (auto* spinner = made.Get<StandaloneLoadingSpinner>()) spinner->Setup(this);
  }
  // Guarded, so a listener that throws a standard exception cannot strand the player halfway to
  // the title. Both events are raised before the load, while the old level still exists.
  RaiseGuarded(UnloadingLevel, "Error while UnloadingLevel in QuitToMenu, attempting to continue regardless.");
  RaiseGuarded(DestroyPersonalPools,
               "Error while DestroyingPersonalPools in QuitToMenu, attempting to continue regardless.");
  engine::Machine::Broadcast(engine::EventId::GetOrCreate("QUIT TO MENU"));
  // Set before the load starts, so it already holds when the quit scene comes up.
  waitForManualLevelStart = true;
  StaticVariableList::Clear();
  std::shared_ptr<engine::SceneLoadOp> quit = engine::Scenes::LoadAsync("Quit_To_Menu", engine::LoadMode::Single);
  co_await quit;
}

void GameManager::TimePasses() {
  // Without a record there is no story state to move on, and none is bound here, unlike in Data().
  if (playerData == nullptr) return;
  PlayerData& pd = *playerData;
  pd.SetBool("bankerTheftCheck", true);
  if (pd.defeatedDungDefender && !pd.dungDefenderEncounterReady) pd.dungDefenderEncounterReady = true;
  // Must stay above the next line, which reads nailsmithSpared. With nailsmithCliff and
  // hasDashSlash set and the nailsmith alive, a single pass sets both nailsmithSpared and
  // nailsmithSheo.
  if (pd.nailsmithCliff && !pd.nailsmithKilled) pd.nailsmithSpared = true;
  if (pd.hasDashSlash && pd.nailsmithSpared) pd.nailsmithSheo = true;
  const SceneManager* settings = sm.Get();
  // Missing scene settings count as being out of town, so the changes that must not happen in
  // front of the player are then allowed.
  const bool inTown = settings != nullptr && settings->mapZone == GlobalEnums::MapZone::TOWN;
  if (pd.brettaRescued && !inTown) {
    // An even draw between two places: 0.3 gives position 1, 0.7 gives position 0. It is drawn
    // again on each pass made outside town.
    pd.brettaPosition = engine::Random::Float(0.0f, 1.0f) < 0.5f ? 1 : 0;
    if (pd.brettaSeenBench) pd.brettaSeenBenchDiary = true;
    if (pd.brettaSeenBed) pd.brettaSeenBedDiary = true;
  }
  if (pd.legEaterLeft && pd.defeatedNightmareZavir && !inTown && pd.divineFinalConvo) pd.divineInTown = false;
  if (pd.vuzuSpokenCity) pd.vuzuLeftCity = true;
  if (pd.finalGrubRewardCollected) pd.fatGrubKing = true;
  if (pd.dungDefenderAwoken) pd.dungDefenderLeft = true;
  if (pd.scaredFlukeHermitEncountered) pd.scaredFlukeHermitReturned = true;
  if (pd.xunFlowerGiven) pd.extraFlowerAppear = true;
  if (pd.nailsmithKilled && pd.godseekerSpokenAwake) pd.nailsmithCorpseAppeared = true;
}

// ---- Quit and disengage ----

engine::Routine GameManager::QuitGame() {
  StoryRecord_quit();
  if (engine::SceneObject* blanker = engine::World::FindByName("Quit Blanker")) {
    FSMUtility::SendEventToGameObject(blanker, "START FADE");
  }
  // The wait is the same whether or not a blanker was found, so quitting does not depend on that
  // object.
  co_await engine::WaitSeconds{QuitBlankerSeconds};
  engine::App::Quit();
}

void GameManager::OnDisengage(std::function<void()> next) {
  if (gameState == GameState::PLAYING || gameState == GameState::PAUSED) {
    // The continuation is handed on rather than called here, since leaving a running game comes
    // first. In any other state it runs at once, and an empty one is ignored.
    EmergencyReturnToMenu(std::move(next));
  } else if (next) {
    next();
  }
}
