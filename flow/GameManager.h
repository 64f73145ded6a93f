#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "engine/reflect/ReflectFriend.h"
#include "flow/GlobalEnums.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveStats.h"

namespace engine {
class Machine;
class Scene;
class SceneObject;
class Snapshot;
class SpriteDraw;
class TileMap;
class Variant;
}  // namespace engine
class AchievementHandler;
class AudioManager;
class CameraController;
class GameCameras;
class GameConfig;
class GameSettings;
class HeroController;
class InputHandler;
class MusicCue;
class SaveGameData;
class SceneData;
class SceneLoad;
class SceneManager;
class StandaloneLoadingSpinner;
class TimeScaleIndependentUpdate;
class TransitionPoint;
class UIManager;
class WorldInfo;

// The one game-flow object of the run: the game state, the current scene's names and settings,
// the play timer, the platform's engagement, the level events every room listens to, and the
// short operations that state machines, controls and animations reach by name. It lives on the
// title scene's manager object (with the input handler and the achievement handler) and is kept
// across scene loads until the quit-to-menu scene tears it down.
//
// Methods that no code calls are a stored interface: scene data names them and their arguments.
// By-name calls carry one argument, so the two-argument operations are reached by name with one
// list of both arguments in order (["geo", 12] for SetPlayerDataInt).
class GameManager : public engine::Component, public Platform::IDisengageHandler {
 public:
  enum class SceneLoadVisualizations : int32_t {
    Default = 0,
    Custom = -1,
    Dream = 1,
    Colosseum = 2,
    ZavirDream = 3,
    ContinueFromSave = 4,
    Corvessa = 5,
  };
  enum class ReturnToMainMenuSaveModes : int32_t {
    SaveAndCancelOnFail = 0,
    SaveAndContinueOnFail = 1,
    DontSave = 2,
  };
  enum class ControllerConnectionStates : int32_t {
    DetachedDevice = 0,
    DummyDevice = 1,
    NullDevice = 2,
    PossiblyConnected = 3,
    ConnectedAndReady = 4,
  };

  // A sequence that a cutscene skip can cut short; its routine ends the sequence.
  class ISkippable {
   public:
    virtual ~ISkippable() = default;
    virtual engine::Routine Skip() = 0;
  };

  // A request to change rooms. A request belongs to the routine that handles it; subclasses
  // (stag travel) override the three notices.
  class SceneLoadInfo {
   public:
    virtual ~SceneLoadInfo() = default;

    bool IsFirstLevelForPlayer = false;
    std::string SceneName;
    std::optional<GlobalEnums::GatePosition> HeroLeaveDirection;
    // Empty for respawns.
    std::string EntryGateName;
    // Seconds.
    float EntryDelay = 0.0f;
    bool PreventCameraFadeOut = false;
    bool WaitForSceneTransitionCameraFade = false;
    SceneLoadVisualizations Visualization = SceneLoadVisualizations::Default;
    bool AlwaysUnloadUnusedAssets = false;
    bool forceWaitFetch = false;

    // The new scene's data is fetched.
    virtual void NotifyFetchComplete() {}
    // Asked every frame before activation.
    virtual bool IsReadyToActivate() { return true; }
    // The transition has ended.
    virtual void NotifyFinished() {}
  };

  static constexpr int NoSaveSlotID = -1;
  // Tried in this order: the longer "_boss_defeated" must win over "_boss".
  static constexpr std::string_view SubSceneNameSuffixes[] = {"_boss_defeated", "_boss", "_preload"};
  static inline const std::string RecordPermadeathMode = "RecPermadeathMode";
  static inline const std::string RecordBossRushMode = "RecBossRushMode";

  GameManager();

  // The registered game manager. When none is registered (or it was destroyed) the loaded
  // objects are searched and what is found is registered and kept across scene loads; when
  // nothing is found an error is logged and null returned.
  static GameManager* instance();
  // The registered game manager, without a search; null when there is none.
  static GameManager* UnsafeInstance();

  // ---- Data (settings are made on the scene object) ----
  bool verboseMode = false;
  GlobalEnums::GameState gameState = GlobalEnums::GameState::INACTIVE;
  bool isPaused = false;
  int timeSlowedCount = 0;
  // Base name of the active scene, refreshed before every scene test.
  std::string sceneName;
  std::string nextSceneName;
  std::string entryGateName;
  // The gate that started a TransitionScene routine.
  engine::Ref<TransitionPoint> callingGate;
  float entryDelay = 0.0f;
  float sceneWidth = 0.0f;
  float sceneHeight = 0.0f;
  // The active room's tile map; sceneWidth and sceneHeight are its size in tiles.
  engine::Ref<engine::TileMap> tilemap;
  engine::Ref<HeroController> hero_ctrl;
  // The sprite of the hero's light (tag "HeroLightMain").
  engine::Ref<engine::SpriteDraw> heroLight;
  engine::Ref<GameConfig> gameConfig;
  engine::Ref<InputHandler> inputHandler;
  engine::Ref<GameCameras> gameCams;
  engine::Ref<AchievementHandler> achievementHandler;
  // The player's stored settings, made at set-up; the input handler takes this one.
  std::shared_ptr<GameSettings> gameSettings;
  engine::Ref<TimeScaleIndependentUpdate> timeTool;
  // The world map's object, handed in by the map.
  engine::Ref<engine::SceneObject> gameMap;
  engine::Ref<CameraController> cameraCtrl;
  // The settings component of the active scene; absent between scenes.
  engine::Ref<SceneManager> sm;
  engine::Ref<UIManager> ui;
  // The background sound's banks, kept for the whole run.
  engine::Ref<AudioManager> audioManager;
  engine::Ref<engine::Machine> soulOrb_fsm;
  engine::Ref<engine::Machine> soulVessel_fsm;
  engine::Ref<engine::Machine> inventoryFSM;
  // The live records: shared with PlayerData::instance() and SceneData::instance().
  std::shared_ptr<PlayerData> playerData;
  std::shared_ptr<SceneData> sceneData;
  int profileID = NoSaveSlotID;
  bool isEmergencyReturningToMenu = false;
  // Seconds of play since the last reset, and the player data's play time at that reset.
  float sessionPlayTimer = 0.0f;
  float sessionStartTime = 0.0f;
  // The run began directly in the current scene (until the first scene change).
  bool startedOnThisScene = false;
  bool RespawningHero = false;
  bool hazardRespawningHero = false;
  std::string targetScene;
  bool needFirstFadeIn = false;
  bool waitForManualLevelStart = false;
  bool startedLanguageDisabled = false;
  engine::Ref<engine::Snapshot> actorSnapshotUnpaused;
  engine::Ref<engine::Snapshot> actorSnapshotPaused;
  engine::Ref<engine::Snapshot> silentSnapshot;
  engine::Ref<engine::Snapshot> noMusicSnapshot;
  engine::Ref<engine::Snapshot> noAtmosSnapshot;
  // The silent cue applied when a save is continued.
  engine::Ref<MusicCue> noMusicCue;
  bool IsInSceneTransition = false;
  bool hasFinishedEnteringScene = false;
  bool isLoading = false;
  SceneLoadVisualizations loadVisualization = SceneLoadVisualizations::Default;
  float currentLoadDuration = 0.0f;
  int sceneLoadsWithoutGarbageCollect = 0;
  bool isUsingCustomLoadAnimation = false;
  engine::Ref<StandaloneLoadingSpinner> standaloneLoadingSpinnerPrefab;
  int saveIconShowCounter = 0;
  // The running transition's loader; set from the request until its Finish: the lock against a
  // second request.
  std::shared_ptr<SceneLoad> sceneLoad;
  // The world's scenes and zone tags, read by the asset-release decision.
  engine::Ref<WorldInfo> worldInfo;

  // Bytes of reserved memory in use above which a transition releases unused assets: always
  // above the high limit, above the low one only on a zone transition.
  static constexpr int64_t HighMemoryLimit = 2621440000;
  static constexpr int64_t LowMemoryLimit = 2202009600;

  // Raised with the loader of each transition as it begins (the performance overlay reads the
  // phase durations through it).
  static inline engine::Event<SceneLoad&> SceneTransitionBegan;

  // ---- Level events ----
  // The level stores its world state (before a transition or a save): persistent world items
  // write theirs into the scene data.
  engine::Event<> SavePersistentObjects;
  // The level is being left (transitions, plain loads, the returns to the menu).
  engine::Event<> UnloadingLevel;
  // Raised before the next scene activates or loads and on the way back to the title: the
  // rooms' personal object pools destroy their instances on it.
  engine::Event<> DestroyPersonalPools;
  engine::Event<> OnLoadedBoss;
  engine::Event<> OnFinishedSceneTransition;
  engine::Event<> OnFinishedEnteringScene;
  // Raised when the hero dies: semi-persistent items go back to their starting state.
  engine::Event<> ResetSemiPersistentObjects;
  engine::Event<> RefreshLanguageText;
  engine::Event<> RefreshParticleLevel;
  // Raised once just before a loaded scene that replaces the room activates (a single load, an
  // additive load of this manager that unloads the old room, a gate transition), never for a
  // scene loaded beside the room: the event registers drop dead entries from their lists and
  // world objects reconnect their dynamic hierarchies.
  engine::Event<> NextSceneWillActivate;

  // ---- Lifecycle ----
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  // Unsubscribes the automatic level start; it is not subscribed again.
  void OnDisable() override;
  void OnDestroy() override;
  void OnAppQuit() override;
  void OnDisengage(std::function<void()> next) override;

  // ---- Core operations ----
  void SetState(GlobalEnums::GameState newState) { gameState = newState; }
  void SaveLevelState();
  void ResetSemiPersistentItems();
  // Raises DestroyPersonalPools when it has subscribers.
  void DoDestroyPersonalPools();
  void LoadedBoss();
  void RefreshLocalization();
  void RefreshParticleSystems();
  // Raises NextSceneWillActivate; called once per room-replacing load just before it activates.
  void NotifyNextSceneWillActivate();
  void ResetGameTimer();
  float PlayTime() const { return sessionStartTime + sessionPlayTimer; }
  // Adds the unscaled frame time to `timer`, except for frames of a second or more (a stall or
  // a return from the background).
  static void IncreaseGameTimer(float& timer);
  float CurrentLoadDuration() const { return isLoading ? currentLoadDuration : 0.0f; }
  bool IsLoadingSceneTransition() const { return isLoading; }
  bool HasFinishedEnteringScene() const { return hasFinishedEnteringScene; }
  bool TimeSlowed() const { return timeSlowedCount > 0; }
  // The name of the map zone of the current scene's settings ("NONE" without settings).
  std::string GetCurrentMapZone() const;
  // The zone's display name: its entry in the sheet "Map Zones".
  std::string GetFormattedMapZoneString(GlobalEnums::MapZone mapZone) const;
  engine::SceneObject* GetSceneManager() const;
  float GetSceneWidth();
  float GetSceneHeight();
  float GetImplicitCinematicVolume() const;
  void MatchBackerCreditsSetting();
  void EnablePermadeathMode();
  void ApplyNativeInput() {}
  void RegisterSkippable(ISkippable* skippable);
  void DeregisterSkippable(ISkippable* skippable);
  void SkipCutscene();
  engine::Routine SkipCutsceneNoMash();
  // Pauses in PLAYING, resumes in PAUSED (nothing while time is slowed), then grants the input
  // handler's pause permission again after 0.3 s of real time.
  engine::Routine PauseGameToggle();
  void UpdateUIStateFromGameState();
  // Leaves play for the menu at once: used when the platform's engagement is lost.
  void EmergencyReturnToMenu(std::function<void()> callback);

  // ---- Pause, freeze moments and the game's time-scale factor ----
  // The pause menu's toggle: one frame later, the toggle above to its end.
  engine::Routine PauseGameToggleByMenu();
  // Audio, camera shake and clock for a pause (true) or for play (false).
  void SetPausedState(bool value);
  void SetIsInventoryOpen(bool value) { SetPausedState(value); }
  // The game's factor of the clock, at once; 0.01 or less stops it. While two or more freeze
  // moments run, it can only be lowered.
  void SetTimeScale(float newTimeScale);
  // Ramps the factor over `duration` seconds of unscaled time.
  engine::Routine SetTimeScale(float newTimeScale, float duration);
  // Starts a preset hit-stop (0 to 5); other types start nothing.
  void FreezeMoment(int type);
  // One hit-stop: ramp down to `targetSpeed`, hold `waitTime` unscaled seconds, ramp back to 1.
  // Counted in timeSlowedCount from its start to the end of its ramp up.
  engine::Routine FreezeMoment(float rampDownTime, float waitTime, float rampUpTime, float targetSpeed);
  // The same with one collection of the memory governor at the end of the hold.
  engine::Routine FreezeMomentGC(float rampDownTime, float waitTime, float rampUpTime, float targetSpeed);
  // A hit-stop down to 0; the flag is part of the stored interface and changes nothing.
  engine::Routine FreezeMoment(float rampDownTime, float waitTime, float rampUpTime, bool runGc);

  // ---- Scene transitions ----
  // Starts a transition; refused (logged) while another one loads.
  void BeginSceneTransition(std::shared_ptr<SceneLoadInfo> info);
  bool IsUnloadAssetsRequired(std::string_view sourceSceneName, std::string_view destinationSceneName);
  void WarpToDreamGate();
  void ChangeToScene(const std::string& targetScene, const std::string& entryGateName, float pauseBeforeEnter);
  void LeftScene(bool doAdditiveLoad);
  void LoadScene(const std::string& destScene);
  engine::Routine LoadSceneAdditive(std::string destScene);
  // The old gate-driven change; logs itself as unsupported and still runs: the hero leaves
  // toward the gate's side and, 0.5 s later, the gate's target loads additively.
  engine::Routine TransitionScene(engine::Ref<TransitionPoint> gate);
  void NoLongerFirstGame();
  void LoadOpeningCinematic();
  // After the opening cinematic: the first level of a new game, from the end of this frame.
  engine::Routine LoadFirstScene();
  void LoadVeVuzozidScene();
  // Back to the title with a save when permadeath is already unlocked, else the unlock scene.
  void LoadPermadeathUnlockScene();

  // ---- Scene begin ----
  // Off-scene placement of a hero with no entry point.
  static constexpr float OffSceneX = -20000.0f;
  static constexpr float OffSceneY = 20000.0f;
  // The automatic start of a scene loaded without the transition routine; subscribed to the
  // engine's active-scene notice.
  void LevelActivated(engine::Scene* sceneFrom, engine::Scene* sceneTo);
  void SetupSceneRefs(bool refreshTilemapInfo);
  void SetupHeroRefs();
  void BeginScene();
  void PositionHeroAtSceneEntrance();
  // The point where an entering hero is placed: respawn marker, hazard point, dream gate, or a
  // gate's position plus its entry offset. `filterScene` null means any scene.
  std::optional<engine::Vec2> FindEntryPoint(const std::string& entryPointName, const engine::Scene* filterScene);
  // The first registered gate of that name in `filterScene` (any scene when null); else the
  // first registered gate when `fallbackToAnyAvailable`, else null.
  static TransitionPoint* FindTransitionPoint(const std::string& entryPointName, const engine::Scene* filterScene,
                                              bool fallbackToAnyAvailable);
  void OnNextLevelReady();
  void EnterHero(bool additiveGateSearch);
  // Called by the hero controller when the hero is in.
  void FinishedEnteringScene();
  void RefreshTilemapInfo(const std::string& targetScene);
  // The map of an object tagged "TileMap", else null.
  static engine::TileMap* GetTileMap(engine::SceneObject* gameObject);
  void OnWillActivateFirstLevel();
  // Asks the camera controller to fade the scene in.
  void FadeSceneIn();
  // Fades in after `delay` seconds of game time, or on the next frame when `delay` is negative.
  engine::Routine FadeSceneInWithDelay(float delay);

  // ---- Saving and loading ----
  // Results come through the callbacks, never inside the request; a missing callback is
  // skipped. Reading, clearing and summaries take slots 0 to 4; a save refuses only a negative
  // slot.
  using BoolCallback = std::function<void(bool)>;
  using SaveStatsCallback = std::function<void(std::optional<SaveStats>)>;
  void SaveGame();
  void SaveGame(BoolCallback callback);
  void SaveGame(int saveSlot, BoolCallback callback);
  // True once the slot was read, decoded and installed; a slot that fails leaves the live
  // records as they were.
  void LoadGame(int saveSlot, BoolCallback callback);
  // The slot menu's load: continues the game on success, back to the main menu on failure.
  void LoadGameFromUI(int saveSlot);
  // Parses the text as a save record and installs it; a text that is not one is logged and
  // installs nothing.
  void SetLoadedGameData(const std::string& jsonData, int saveSlot);
  void SetLoadedGameData(const SaveGameData& saveGameData, int saveSlot);
  // Any cleared slot resets the live records to a new game.
  void ClearSaveFile(int saveSlot, BoolCallback callback);
  // None for an empty or unreadable slot.
  void GetSaveStatsForSlot(int saveSlot, SaveStatsCallback callback);
  void HasSaveFile(int saveSlot, BoolCallback callback);
  void EnsureSaveSlotSpace(BoolCallback callback);
  // Counted: the icon stays up until the last write in flight has reported.
  void ShowSaveIcon();
  void HideSaveIcon();
  void WillTerminateInBackground();

  // ---- Death and respawn ----
  engine::Routine PlayerDead(float waitTime);
  engine::Routine PlayerDeadFromHazard(float waitTime);
  void ReadyForRespawn(bool isFirstLevelForPlayer);
  void HazardRespawn();

  // ---- New game, continue, return to the title, quit ----
  void StartNewGame(bool permadeathMode, bool bossRushMode);
  engine::Routine RunStartNewGame();
  void ContinueGame();
  engine::Routine RunContinueGame();
  // The callback receives the save result (false at once without a save) before the fade.
  engine::Routine ReturnToMainMenu(ReturnToMainMenuSaveModes saveMode, BoolCallback callback);
  engine::Routine QuitGame();
  // Writes each offered save into the next free slot 1..4 (other data into slot 0, not counted),
  // shows the platform's result and has the menus reload the slots.
  engine::Routine ProcessImportData(std::vector<std::shared_ptr<Platform::ImportDataInfo>> importDataInfos);
  // World changes that happen while the player is away.
  void TimePasses();

  // ---- Scene names and tests ----
  // The scene name without one sub-scene suffix, tried in SubSceneNameSuffixes order without
  // regard to letter case.
  static std::string GetBaseSceneName(std::string_view fullSceneName);
  void UpdateSceneName();
  // The text before the first "_", without trailing digits (keeping at least one character);
  // the whole text when there is no "_" or it comes first.
  static std::string GetSceneZoneName(std::string_view str);
  // Set bits of a zone-tag value; a value with the sign bit counts its 32 bits as unsigned.
  static int CountBits(int32_t val);
  bool IsMenuScene();
  bool IsTitleScreenScene();
  bool IsCinematicScene();
  bool IsNonGameplayScene();
  bool IsGameplayScene();
  bool IsStagTravelScene();
  bool IsBetaEndScene();
  bool IsTutorialScene();
  bool IsTestScene();
  bool IsBossDoorScene();
  bool ShouldKeepHUDCameraActive();

  // ---- Player data by field name ----
  // Unknown names behave as the player data's by-name access: logged, neutral values.
  bool GetPlayerDataBool(std::string_view boolName);
  int GetPlayerDataInt(std::string_view intName);
  float GetPlayerDataFloat(std::string_view floatName);
  std::string GetPlayerDataString(std::string_view stringName);
  engine::Vec3 GetPlayerDataVector3(std::string_view vectorName);
  void SetPlayerDataBool(std::string_view boolName, bool value);
  void SetPlayerDataInt(std::string_view intName, int value);
  void SetPlayerDataFloat(std::string_view floatName, float value);
  void SetPlayerDataString(std::string_view stringName, const std::string& value);
  void SetPlayerDataVector3(std::string_view vectorName, engine::Vec3 value);
  void IncrementPlayerDataInt(std::string_view intName);
  void DecrementPlayerDataInt(std::string_view intName);
  void IntAdd(std::string_view intName, int amount);

  // Generic access on the record this game manager holds; without one, T's zero value (and no
  // write).
  template <class T>
  T GetPlayerDataVariable(std::string_view fieldName) const {
    return playerData != nullptr ? playerData->GetVariable<T>(fieldName) : T{};
  }
  template <class T>
  void SetPlayerDataVariable(std::string_view fieldName, const T& value) {
    if (playerData != nullptr) playerData->SetVariable<T>(fieldName, value);
  }

  // ---- Player-data book-keeping ----
  void EquipCharm(int charmNum);
  void UnequipCharm(int charmNum);
  void CalculateNotchesUsed();
  void RefreshOvercharm();
  void UpdateBlueHealth();
  void StartSoulLimiter();
  void EndSoulLimiter();
  bool UpdateGameMap();
  void CheckAllMaps();
  void CountGameCompletion();
  void CountCharms();
  void CountJournalEntries();
  void ActivateTestingCheats();
  void GetAllPowerups();
  // The player data's respawn zone becomes the current scene's map zone (unchanged without one).
  void SetCurrentMapZoneAsRespawn();
  // By the zone's exact enumeration name; an unknown name is logged and changes nothing.
  void SetMapZoneToSpecific(std::string_view mapZone);

  // ---- Scene lists and small queries ----
  // Each adds the current base scene name once.
  void AddToScenesVisited(std::string_view scene);
  void AddToBenchList();
  void AddToGrubList();
  void AddToFlameList();
  void AddToCocoonList();
  void AddToDreamPlantList();
  void AddToDreamPlantCList();
  bool GetIsSceneVisited(std::string_view scene);
  std::string GetSceneNameString();
  std::string GetEntryGateName() const { return entryGateName; }
  std::string GetLanguageAsString() const;
  void SetGameMap(engine::SceneObject* go_gameMap);
  bool IsGamePaused() const { return gameState == GlobalEnums::GameState::PAUSED; }
  ControllerConnectionStates GetControllerConnectionState() const;

  // ---- Story hooks: moments of the story; they do nothing and callers rely on nothing ----
  void StoryRecord_death() {}
  void StoryRecord_rescueGrub() {}
  void StoryRecord_defeatedShade() {}
  void StoryRecord_discoveredArea(std::string_view areaName) { (void)areaName; }
  void StoryRecord_travelledToArea(std::string_view areaName) { (void)areaName; }
  void StoryRecord_bankDeposit(int amount) { (void)amount; }
  void StoryRecord_bankWithdraw(int amount) { (void)amount; }
  void StoryRecord_boughtCorniferMap(std::string_view map) { (void)map; }
  void StoryRecord_visited(std::string_view visited) { (void)visited; }
  void StoryRecord_defeated(std::string_view defeated) { (void)defeated; }
  void StoryRecord_jiji() {}
  void StoryRecord_rodeStag(std::string_view dest) { (void)dest; }
  void StoryRecord_acquired(std::string_view item) { (void)item; }
  void StoryRecord_bought(std::string_view item) { (void)item; }
  void StoryRecord_quit() {}
  void StoryRecord_rest() {}
  void StoryRecord_upgradeNail() {}
  void StoryRecord_heartPiece() {}
  void StoryRecord_maxHealthUp() {}
  void StoryRecord_soulPiece() {}
  void StoryRecord_maxSoulUp() {}
  void StoryRecord_charmsChanged() {}
  void StoryRecord_charmEquipped(std::string_view charmName) { (void)charmName; }
  void StoryRecord_start() {}
  void RecordGameComplete() {}

  // ---- Achievements and status records ----
  void AwardAchievement(std::string_view key);
  void QueueAchievement(std::string_view key);
  void AwardQueuedAchievements();
  bool IsAchievementAwarded(std::string_view key);
  void ClearAllAchievements();
  void CheckCharmAchievements();
  void CheckGrubAchievements();
  void CheckStagStationAchievements();
  void CheckMapAchievement();
  void CheckJournalAchievements();
  void CheckBanishmentAchievement();
  // Awards everything the player data has earned and repairs the scene lists that depend on it,
  // unless the platform forbids firing achievements from saves.
  void CheckAllAchievements();
  // Status records live in the platform's roaming store, not in a save slot. A write is not
  // saved until SaveStatusRecords.
  void SetStatusRecordInt(std::string_view key, int value);
  int GetStatusRecordInt(std::string_view key);
  // Deletes "RecPermadeathMode" only; the boss-rush record stays.
  void ResetStatusRecords();
  void SaveStatusRecords();

 private:
  struct SkippableEntry {
    ISkippable* skippable;
    // Set when the skippable is an engine object: a destroyed one is passed over.
    engine::Ref<engine::Object> owner;
  };

  void SetupGameRefs();
  // The slot encoding for this read or write.
  bool UsesEncipheredSaves() const;
  // Raises a level event; a faulty listener is logged and the caller goes on.
  void RaiseGuarded(engine::Event<>& levelEvent, const char* failureText);
  // One step of a timed ramp; held at 0 while the game is paused.
  void SetRampedTimeScale(float newTimeScale);
  // The hit-stop that the freeze-moment forms share.
  engine::Routine RunFreezeMoment(float rampDownTime, float waitTime, float rampUpTime, float targetSpeed,
                                  bool collectInHold);
  engine::Routine BeginSceneTransitionRoutine(std::shared_ptr<SceneLoadInfo> info);
  void AttachTransitionSteps(SceneLoad& load, const std::shared_ptr<SceneLoadInfo>& info,
                             const std::string& lastSceneName);
  void EndFailedTransition(const std::string& sceneName, bool startsRun);
  // After a load that never reached its room: the old room plays on (state by its kind, camera
  // faded back in, input and the hero back), or, for a respawn, a run's first room (`endRun`)
  // or a dead hero, the run returns to the title without a save.
  void ResumeAfterFailedLoad(bool endRun = false);
  // A respawn asked for while another transition loads waits for that one to end.
  engine::Routine RespawnAfterRunningTransition(bool isFirstLevelForPlayer);
  // The entry gate among the next scene's root objects (additive) or all loaded objects.
  TransitionPoint* SearchEntryGate(bool additiveGateSearch);
  // The three steps of a room start, in the order every caller needs.
  void StartLevelNow();
  void UpdateEngagement();
  void AddCurrentSceneToList(std::vector<std::string>& list);
  PlayerData& Data();
  // By-name form of a two-argument operation: `args` is a list of the two arguments.
  template <auto Operation, class First, class Second>
  void CallWithArgumentPair(const engine::Variant& args);

  REFLECT_FRIEND;

  std::optional<std::vector<SkippableEntry>> skippables;
  std::optional<int> willActivateToken_;
  // The scene of a running additive load of ours that replaces the room (LoadSceneAdditive, a
  // gate transition); empty when none runs.
  std::string roomLoadName_;
  std::optional<int> levelActivatedToken_;
};
