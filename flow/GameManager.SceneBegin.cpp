// The start of a room after a load: binding its settings, tile map and hero, the state by scene
// kind, the hero's placement at the entry point, and the level-ready step that hands the entry
// gate to the hero controller.
#include "flow/GameManager.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/TileMap.h"
#include "flow/SceneManager.h"
#include "flow/TransitionPoint.h"
#include "foundation/FSMUtility.h"
#include "hero/HeroController.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "presentation/CameraController.h"
#include "presentation/GameCameras.h"
#include "ui/menus/UIManager.h"

using GlobalEnums::GameState;

namespace {

constexpr const char* GatesFolderName = "_Transition Gates";
constexpr const char* DreamGateEntry = "dreamGate";
constexpr const char* DreamReturnEntry = "door_dreamReturn";
// A development build places the hero only after this many rendered frames.
constexpr int DevelopmentPlacementFrames = 3;

// A null gate never matches, so callers can pass the result of a component lookup unchecked.
bool IsNamed(const TransitionPoint* gate, const std::string& name) {
  return gate != nullptr && gate->Object().name == name;
}

// The first gate of that name on the object or below it, in hierarchy order.
TransitionPoint* FindGateBelow(const engine::SceneObject& root, const std::string& name) {
  for (TransitionPoint* gate : root.GetAllInChildren<TransitionPoint>(true)) {
    if (IsNamed(gate, name)) return gate;
  }
  return nullptr;
}

}  // namespace

// Starts a room only when no routine will. BeginSceneTransitionRoutine and LoadSceneAdditive set
// waitForManualLevelStart because they lead to the same start steps themselves once the old room
// is unloaded; LoadScene clears it, so a plain load is started from here. A manager that is not
// the current instance stays out.
void GameManager::LevelActivated(engine::Scene* sceneFrom, engine::Scene* sceneTo) {
  (void)sceneFrom;
  (void)sceneTo;
  if (UnsafeInstance() != this || waitForManualLevelStart) return;
  engine::Log::Info("Performing automatic level start.");
  StartLevelNow();
}

// The order matters: BeginScene reads the hero and the scene settings that SetupSceneRefs binds,
// and the hero must stand at the entry point before OnNextLevelReady starts the entry and clears
// the respawn flags.
void GameManager::StartLevelNow() {
  SetupSceneRefs(true);
  BeginScene();
  OnNextLevelReady();
}

void GameManager::SetupSceneRefs(bool refreshTilemapInfo) {
  UpdateSceneName();
  if (!ui) ui = engine::Ref<UIManager>(UIManager::UnsafeInstance());
  engine::SceneObject* settings = engine::World::FindWithTag("SceneManager");
  SceneManager* manager = settings != nullptr ? settings->Get<SceneManager>() : nullptr;
  // sm is rebound only when a manager is found; a scene without one leaves the earlier reference
  // in place.
  if (manager != nullptr) {
    sm = engine::Ref<SceneManager>(manager);
  } else {
    engine::Log::Info("Scene Manager missing from scene " + sceneName);
  }
  UpdateSceneName();
  if (IsNonGameplayScene()) return;
  if (!hero_ctrl) SetupHeroRefs();
  if (InputHandler* handler = inputHandler.Get()) {
    if (HeroController* hero = hero_ctrl.Get()) handler->AttachHeroController(*hero);
  }
  // The transition passes false because its activation step has refreshed the tile map already.
  if (refreshTilemapInfo) RefreshTilemapInfo(sceneName);
  if (GameCameras* cameras = gameCams ? gameCams.Get() : GameCameras::instance()) {
    soulOrb_fsm = cameras->soulOrbFSM;
    soulVessel_fsm = cameras->soulVesselFSM;
  }
}

void GameManager::SetupHeroRefs() {
  hero_ctrl = engine::Ref<HeroController>(HeroController::instance());
  engine::SceneObject* light = engine::World::FindWithTag("HeroLightMain");
  heroLight = engine::Ref<engine::SpriteDraw>(light != nullptr ? light->Get<engine::SpriteDraw>() : nullptr);
}

void GameManager::BeginScene() {
  if (InputHandler* handler = inputHandler.Get()) handler->SceneInit();
  if (UIManager* menus = ui ? ui.Get() : UIManager::UnsafeInstance()) menus->SceneInit();
  if (HeroController* hero = hero_ctrl.Get()) hero->SceneInit();
  if (GameCameras* cameras = GameCameras::instance()) cameras->SceneInit();
  UpdateSceneName();
  // The menu must be tested first: IsNonGameplayScene also lists Menu_Title, and the next branch
  // would put the title in CUTSCENE instead of MAIN_MENU.
  if (sceneName == "Menu_Title") {
    SetState(GameState::MAIN_MENU);
    UpdateUIStateFromGameState();
    if (Platform* platform = Platform::Current()) platform->SetSocialPresence("IN_MENU", true);
    return;
  }
  if (IsNonGameplayScene()) {
    SetState(GameState::CUTSCENE);
    UpdateUIStateFromGameState();
    return;
  }
  // With the limit at 3, a development build skips the placement on frames up to 3 and does it
  // from frame 4 on; any other build places the hero at once.
  if (!engine::App::IsDevelopmentBuild() || engine::Time::FrameCount() > DevelopmentPlacementFrames) {
    PositionHeroAtSceneEntrance();
  }
  if (sm) {
    if (Platform* platform = Platform::Current()) platform->SetSocialPresence("EXPLORING_" + GetCurrentMapZone(), true);
  }
}

// Moves only x and y; the hero keeps its own depth. FindEntryPoint falls back to the first
// registered gate, so a wrong gate name still lands at a gate. The off-scene place is used only
// when there is no gate at all, or when the respawn marker or the player data is missing.
void GameManager::PositionHeroAtSceneEntrance() {
  const std::optional<engine::Vec2> point = FindEntryPoint(entryGateName, nullptr);
  HeroController* hero = hero_ctrl.Get();
  if (hero == nullptr) return;
  const engine::Vec2 place = point.value_or(engine::Vec2{OffSceneX, OffSceneY});
  engine::Transform& transform = hero->Transform();
  transform.SetPosition({place.x, place.y, transform.Position().z});
}

std::optional<engine::Vec2> GameManager::FindEntryPoint(const std::string& entryPointName,
                                                        const engine::Scene* filterScene) {
  // The cases are tried in the same order as in EnterHero, so the place chosen here fits the entry
  // that follows: respawn, hazard respawn, dream gate, named gate. A case that applies but lacks
  // its data gives no point; it does not fall through to the next one.
  if (RespawningHero) {
    HeroController* hero = hero_ctrl.Get();
    engine::Transform* marker = hero != nullptr ? hero->LocateSpawnPoint() : nullptr;
    if (marker == nullptr) return std::nullopt;
    const engine::Vec3 position = marker->Position();
    return engine::Vec2{position.x, position.y};
  }
  if (hazardRespawningHero) {
    if (playerData == nullptr) return std::nullopt;
    return engine::Vec2{playerData->hazardRespawnLocation.x, playerData->hazardRespawnLocation.y};
  }
  if (entryGateName == DreamGateEntry) {
    if (playerData == nullptr) return std::nullopt;
    return engine::Vec2{playerData->dreamGateX, playerData->dreamGateY};
  }
  const TransitionPoint* gate = FindTransitionPoint(entryPointName, filterScene, true);
  if (gate == nullptr) return std::nullopt;
  const engine::Vec3 position = gate->Transform().Position();
  // A gate at (10, 4) with an offset of (1.5, 0) gives the point (11.5, 4).
  return engine::Vec2{position.x + gate->entryOffset.x, position.y + gate->entryOffset.y};
}

// Looks through the registered gates for the name, limited to filterScene when one is given. The
// fallback is the first live gate in the list whatever its name or scene, so a caller that needs
// the exact gate must pass false.
TransitionPoint* GameManager::FindTransitionPoint(const std::string& entryPointName, const engine::Scene* filterScene,
                                                  bool fallbackToAnyAvailable) {
  TransitionPoint* first = nullptr;
  for (const engine::Ref<TransitionPoint>& entry : TransitionPoint::TransitionPoints) {
    TransitionPoint* gate = entry.Get();
    if (gate == nullptr) continue;
    if (first == nullptr) first = gate;
    if (IsNamed(gate, entryPointName) && (filterScene == nullptr || gate->Object().Scene() == filterScene)) {
      return gate;
    }
  }
  return fallbackToAnyAvailable ? first : nullptr;
}

void GameManager::OnNextLevelReady() {
  if (IsNonGameplayScene()) return;
  SetState(GameState::ENTERING_LEVEL);
  if (playerData != nullptr) playerData->disablePause = false;
  if (InputHandler* handler = inputHandler.Get()) {
    handler->AllowPause();
    handler->StartAcceptingInput();
  }
  EnterHero(true);
  // Runs after EnterHero so the interface follows the state that EnterHero left, which can already
  // be PLAYING.
  UpdateUIStateFromGameState();
}

// Picks one way into the room, the first that applies, and starts it. The respawn flags must still
// be set while BeginScene places the hero; they are cleared here, so each steers one entry only.
void GameManager::EnterHero(bool additiveGateSearch) {
  // The stored boss gate replaces the dream return door only in the CORVESSA zone, but it is
  // cleared in either case, so it cannot redirect a later return.
  if (entryGateName == DreamReturnEntry && playerData != nullptr && !playerData->bossReturnEntryGate.empty()) {
    if (GetCurrentMapZone() == "CORVESSA") entryGateName = playerData->bossReturnEntryGate;
    playerData->bossReturnEntryGate = "";
  }
  HeroController* hero = hero_ctrl.Get();
  if (RespawningHero) {
    if (needFirstFadeIn) {
      StartRoutine(FadeSceneInWithDelay(0.3f));
      needFirstFadeIn = false;
    }
    if (hero != nullptr) hero->StartRoutine(hero->Respawn());
    FinishedEnteringScene();
    RespawningHero = false;
    return;
  }
  if (hazardRespawningHero) {
    if (hero != nullptr) hero->StartRoutine(hero->HazardRespawn());
    FinishedEnteringScene();
    hazardRespawningHero = false;
    return;
  }
  if (entryGateName == DreamGateEntry) {
    if (hero != nullptr) hero->EnterSceneDreamGate();
    return;
  }
  // The loads clear this flag, so it holds only for a room that none of them led to: the hero
  // stays where it was placed and play begins without a walk in.
  if (startedOnThisScene) {
    if (IsNonGameplayScene()) return;
    FinishedEnteringScene();
    FadeSceneIn();
    return;
  }
  SetState(GameState::ENTERING_LEVEL);
  // Play still begins without a gate name; otherwise the state would stay at ENTERING_LEVEL, set
  // just above.
  if (entryGateName.empty()) {
    engine::Log::Error("No entry gate has been defined in the Game Manager, unable to move hero into position.");
    FinishedEnteringScene();
    return;
  }
  TransitionPoint* gate = SearchEntryGate(additiveGateSearch);
  if (gate == nullptr || hero == nullptr) return;
  hero->StartRoutine(hero->EnterScene(engine::Ref<TransitionPoint>(gate), entryDelay));
}

// The two modes differ in how far they go to find a gate. The plain search looks by name in the
// whole world, takes any gate if no object has the name, and finally drops the hero in itself. The
// additive search accepts only a gate of that name in the scene nextSceneName. Null tells
// EnterHero to start no entry.
TransitionPoint* GameManager::SearchEntryGate(bool additiveGateSearch) {
  if (!additiveGateSearch) {
    if (engine::SceneObject* named = engine::World::FindByName(entryGateName)) {
      if (TransitionPoint* gate = named->Get<TransitionPoint>()) return gate;
    } else {
      engine::Log::Error("No entry point found with the name \"" + entryGateName + "\" in this scene (" + sceneName +
                         "). Unable to move hero into position, trying alternative gates...");
      const std::vector<TransitionPoint*> gates = engine::World::FindAll<TransitionPoint>();
      if (!gates.empty()) return gates.front();
    }
    // Nothing to walk out of: the hero drops in at the middle of the room.
    engine::Log::Error("Could not find any gates in this scene. Trying last ditch spawn...");
    if (HeroController* hero = hero_ctrl.Get()) {
      engine::Transform& transform = hero->Transform();
      const engine::TileMap* map = tilemap.Get();
      // A map 60 wide and 34 high gives (30, 17); with no map the hero goes to the origin.
      const float x = map != nullptr ? static_cast<float>(map->width) * 0.5f : 0.0f;
      const float y = map != nullptr ? static_cast<float>(map->height) * 0.5f : 0.0f;
      transform.SetPosition({x, y, transform.Position().z});
      hero->EnterSceneDreamGate();
    }
    return nullptr;
  }

  if (verboseMode) {
    engine::Log::Info("Searching for entry gate " + entryGateName + " in the next scene: " + nextSceneName);
  }
  engine::Scene* next = nullptr;
  for (engine::Scene* scene : engine::World::Scenes()) {
    if (scene->Name() == nextSceneName) {
      next = scene;
      break;
    }
  }
  if (next != nullptr) {
    for (engine::SceneObject* root : next->RootObjects()) {
      // The root itself is checked before what hangs below it, and the first match in root order
      // wins, so duplicate names resolve to the earliest one.
      if (TransitionPoint* own = root->Get<TransitionPoint>(); IsNamed(own, entryGateName)) {
        if (verboseMode) engine::Log::Info("SUCCESS - Found as root object");
        return own;
      }
      // Folder or not, the search below the root is the same walk; only the message differs.
      if (TransitionPoint* below = FindGateBelow(*root, entryGateName)) {
        if (verboseMode) {
          engine::Log::Info(root->name == GatesFolderName
                                ? "SUCCESS - Found in _Transition Gates folder"
                                : "SUCCESS - Found as a child of a random scene object, can't win em all");
        }
        return below;
      }
    }
  }
  engine::Log::Error("Searching in next scene for TransitionGate failed.");
  return nullptr;
}

// State and flag are set before the event is raised, so listeners see a room in play. Zeroing
// entryDelay keeps one entry's pause out of the next.
void GameManager::FinishedEnteringScene() {
  entryDelay = 0.0f;
  SetState(GameState::PLAYING);
  hasFinishedEnteringScene = true;
  OnFinishedEnteringScene.Raise();
}

engine::TileMap* GameManager::GetTileMap(engine::SceneObject* gameObject) {
  if (gameObject == nullptr || gameObject->tag != "TileMap") return nullptr;
  return gameObject->Get<engine::TileMap>();
}

// Searches the roots of the target scene first, or of all scenes when the name is empty, then
// tagged objects anywhere, then the object named TileMap. Limiting the first pass to the target
// matters while two rooms are loaded, as the other room may have a map too. If everything fails,
// tilemap, sceneWidth and sceneHeight keep their previous values.
void GameManager::RefreshTilemapInfo(const std::string& targetScene_) {
  engine::TileMap* found = nullptr;
  for (engine::Scene* scene : engine::World::Scenes()) {
    if (!targetScene_.empty() && scene->Name() != targetScene_) continue;
    for (engine::SceneObject* root : scene->RootObjects()) {
      if ((found = GetTileMap(root)) != nullptr) break;
    }
    if (found != nullptr) break;
  }
  if (found == nullptr) {
    engine::Log::Error(engine::Format("Using fallback 1 to find tilemap. Scene {0} requires manual fixing.", targetScene_));
    for (engine::SceneObject* tagged : engine::World::FindAllWithTag("TileMap")) {
      if ((found = GetTileMap(tagged)) != nullptr) break;
    }
  }
  if (found == nullptr) {
    engine::Log::Error(engine::Format("Using fallback 2 to find tilemap. Scene {0} requires manual fixing.", targetScene_));
    found = GetTileMap(engine::World::FindByName("TileMap"));
  }
  if (found == nullptr) {
    engine::Log::Error(engine::Format("Failed to find tilemap in {0} entirely.", targetScene_));
    return;
  }
  tilemap = engine::Ref<engine::TileMap>(found);
  sceneWidth = static_cast<float>(found->width);
  sceneHeight = static_cast<float>(found->height);
}

// Prepares the entry into a run's first room. LoadFirstScene calls LoadScene right after this, and
// LoadScene clears waitForManualLevelStart, so LevelActivated can start the room; EnterHero then
// looks for the gate top1.
void GameManager::OnWillActivateFirstLevel() {
  waitForManualLevelStart = true;
  if (HeroController* hero = hero_ctrl ? hero_ctrl.Get() : HeroController::SilentInstance()) {
    hero->isEnteringFirstLevel = true;
  }
  SetState(GameState::PLAYING);
  entryGateName = "top1";
  if (UIManager* menus = ui ? ui.Get() : UIManager::UnsafeInstance()) menus->ConfigureMenu();
}

void GameManager::FadeSceneIn() {
  if (CameraController* camera = cameraCtrl.Get()) camera->FadeSceneIn();
}

engine::Routine GameManager::FadeSceneInWithDelay(float delay) {
  if (delay >= 0.0f) {
    co_await engine::WaitSeconds{delay};
  } else {
    co_await engine::NextFrame{};
  }
  FadeSceneIn();
}
