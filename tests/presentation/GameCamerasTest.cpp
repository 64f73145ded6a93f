/*
 * Drives the camera hub from creation through set-up, scene start, menu, overscan and shake calls,
 * then reads the results back from the cameras, the canvas, the scaler, the log and the game
 * settings. The fixture adds a HUD camera to the hub; menus, effects and shake machines are made
 * by the tests that need them. The hub instance, the screen size and the list of shakes are
 * reached through static calls, so what one test does to them can outlast a single call. Some
 * results arrive several frames after the call, and those tests check both before and after
 * running frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasScaler.h"
#include "input/InputHandler.h"
#include "persistence/GameSettings.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/ColorCurvesEffect.h"
#include "engine/sprites/PixelCamera.h"
#include "presentation/FastNoise.h"
#include "presentation/HUDCamera.h"
#include "presentation/InGameCutsceneInfo.h"
#include "presentation/SceneParticlesController.h"
#include "tests/presentation/CameraFixture.h"
#include "ui/menus/UIManager.h"

namespace {

// Gives the hub a HUD camera of its own before each test. The raw pointers below do not own
// anything: the scene objects hold the components, so a pointer is of no use once its object has
// been destroyed.
class GameCamerasTest : public cameratest::CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    engine::SceneObject& hudObject = engine::SceneObject::Create("HudCamera");
    hudObject.Transform().SetParent(&hubObject->Transform(), false);
    hudCamera = &hudObject.AddComponent<engine::Camera>();
    // One bit, different from the menu layer's, so that the menu test can tell adding a layer to
    // the mask from replacing the mask.
    hudCamera->layerMask = 0x20;
    hub->hudCamera = engine::Ref<engine::Camera>(hudCamera);
  }

  // The menu manager with its canvas and scaler.
  UIManager& MakeMenus() {
    engine::SceneObject& object = engine::SceneObject::Create("UIManager");
    canvas = &object.AddComponent<engine::UiCanvas>();
    scaler = &object.AddComponent<engine::UiCanvasScaler>();
    UIManager& menus = object.AddComponent<UIManager>();
    menus.UICanvas = engine::Ref<engine::UiCanvas>(canvas);
    menus.canvasScaler = engine::Ref<engine::UiCanvasScaler>(scaler);
    return menus;
  }

  engine::Camera* hudCamera = nullptr;
  // Both stay null until MakeMenus runs, so a test that reads the canvas or the scaler has to call
  // it first.
  engine::UiCanvas* canvas = nullptr;
  engine::UiCanvasScaler* scaler = nullptr;
};

TEST_F(GameCamerasTest, TheFirstHubPersistsAndASecondOneDestroysItself) {
  EXPECT_EQ(GameCameras::instance(), hub);
  EXPECT_EQ(hubObject->Scene(), &engine::World::PersistentScene());

  engine::SceneObject& second = engine::SceneObject::Create("_GameCameras");
  // Taken before the component is added, because adding it already destroys the object. The
  // reference then reads as false, while the plain reference above must not be used any more.
  const engine::Ref<engine::SceneObject> secondRef(&second);
  second.AddComponent<GameCameras>();
  EXPECT_FALSE(secondRef) << "destroyed at creation, not at the end of the frame";
  EXPECT_EQ(GameCameras::instance(), hub);
}

TEST_F(GameCamerasTest, EachAskForAMissingHubIsReportedAndOnlyTheQuietQueryStaysSilent) {
  const std::string missing = "Couldn't find GameCameras, make sure one exists in the scene.";
  // The fixture has already made a hub, so it has to go first. Clearing the log afterwards keeps
  // anything logged by the destruction out of the counts.
  engine::DestroyNow(*hubObject);
  log.Clear();
  EXPECT_FALSE(GameCameras::Exists());
  EXPECT_EQ(log.Entries().size(), 0u) << "the quiet query logs nothing";
  for (int call = 1; call <= 3; ++call) {
    EXPECT_EQ(GameCameras::instance(), nullptr);
    // The list must hold as many copies as there were calls: on the third call, three equal lines.
    // A report made once and then suppressed would fail on the second call.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>(size_t(call), missing))
        << "one line per call";
  }

  // Once a title scene brings a hub, both find it and nothing more is reported.
  log.Clear();
  GameCameras& made = engine::SceneObject::Create("_GameCameras").AddComponent<GameCameras>();
  EXPECT_TRUE(GameCameras::Exists());
  EXPECT_EQ(GameCameras::instance(), &made);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, missing));
}

TEST_F(GameCamerasTest, SetupReportsEachMissingReferenceAndRunsOnce) {
  engine::SceneObject::Create("Menus").AddComponent<UIManager>();
  // Drops whatever making the menu manager logged, so the list compared below holds the messages
  // of set-up alone, in the order they are written.
  log.Clear();
  hub->cameraController.Reset();
  hub->cameraTarget.Reset();
  // A missing reference does not end set-up: all four are reported in one run, and the manager,
  // the settings and the init flag are still filled in.
  hub->SetupGameRefs();
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"CameraController not set in inspector.", "CameraTarget not set in inspector.",
                                      "Scene Particles Prefab not set in inspector.",
                                      "SceneColorManager not set in inspector."}));
  EXPECT_TRUE(hub->init);
  EXPECT_EQ(hub->gm.Get(), manager);
  EXPECT_EQ(hub->gs, manager->gameSettings);
  log.Clear();
  hub->SceneInit();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "a scene start after set-up does not set up again";
}

TEST_F(GameCamerasTest, SceneParticlesAreMadeUnderTheToolkitCameraAndGoWithTheHub) {
  // The template lives in the asset scene, apart from the live objects, so the checks below can
  // tell the made instance from it.
  engine::SceneObject& prefab = engine::SceneObject::CreateIn(engine::World::AssetScene(), "SceneParticles_1");
  prefab.AddComponent<SceneParticlesController>();
  hub->sceneParticlesPrefab = engine::Ref<engine::SceneObject>(&prefab);
  // Outside the hub, so that only the hub's own clean-up removes the particles with it.
  engine::SceneObject& toolkitObject = engine::SceneObject::Create("SpriteCam_1");
  toolkitObject.Transform().SetPosition({20.0f, 10.0f, -38.0f});
  auto& toolkit = toolkitObject.AddComponent<engine::PixelCamera>();
  hub->spriteCam = engine::Ref<engine::PixelCamera>(&toolkit);
  hub->SetupGameRefs();
  SceneParticlesController* particles = hub->sceneParticles();
  ASSERT_NE(particles, nullptr);
  ASSERT_NE(particles, prefab.Get<SceneParticlesController>()) << "an instance, not the template";
  EXPECT_EQ(particles->Object().name, "SceneParticlesController");
  // Takes x and y from the toolkit camera but lies at depth 0, not at the camera's own depth of
  // -38.
  EXPECT_EQ(particles->Transform().Position(), (engine::Vec3{20.0f, 10.0f, 0.0f}));
  EXPECT_EQ(particles->Transform().Parent(), &toolkit.Transform());
  const engine::Ref<engine::SceneObject> made(&particles->Object());
  engine::DestroyNow(*hubObject);
  EXPECT_FALSE(made);
}

TEST_F(GameCamerasTest, MovingTheMenuTwiceLeavesItOnTheHudCameraOnly) {
  MakeMenus();
  // Every bit is set at the start. Clearing the menu bit twice leaves the same mask, whereas
  // toggling it would put the layer back on the second call.
  ASSERT_EQ(mainCamera->layerMask, -1);
  hub->MoveMenuToHUDCamera();
  hub->MoveMenuToHUDCamera();
  EXPECT_EQ(mainCamera->layerMask & GameCameras::MenuLayerMask, 0);
  EXPECT_EQ(mainCamera->layerMask | GameCameras::MenuLayerMask, -1) << "only the menu layer goes";
  EXPECT_EQ(hudCamera->layerMask, 0x20 | 0x8000000);
  EXPECT_EQ(canvas->renderMode, engine::UiRenderMode::Camera);
  EXPECT_EQ(canvas->worldCamera.Get(), hudCamera);
}

// Runs one scene start for each kind of scene. The title and the opening get a fixed spot and no
// HUD, a scene named as a cutscene gets another fixed spot, a room holding a cutscene marker uses
// the marker's position, and an ordinary room leaves the camera where it was.
TEST_F(GameCamerasTest, SceneStartPlacesTheCameraAndTheHudCameraBySceneKind) {
  struct Case {
    std::string scene;
    bool cutscene;
    engine::Vec2 expected;
    bool hudActive;
  };
  const std::vector<Case> cases = {
      {"Menu_Title", false, {14.6f, 8.5f}, false},
      {"Opening_Sequence", false, {14.6f, 8.5f}, false},
      {"Cutscene_Boss_Door", false, {17.5f, 17.5f}, true},
      {"Room_Cutscene_1", true, {33.0f, 21.0f}, true},
      {"Room_B", false, {3.0f, 4.0f}, true},
  };
  MakeRoom(60, 40);
  // Far from the camera's starting point of (3, 4), so the last case would show it if scene start
  // moved the camera to the hero.
  StillHero({30.0f, 20.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    EnterScene(c.scene);
    engine::SceneObject* marker = nullptr;
    if (c.cutscene) {
      marker = &engine::SceneObject::Create("Cutscene_1");
      marker->AddComponent<InGameCutsceneInfo>().cameraPosition = {33.0f, 21.0f};
    }
    // The cases share one hub, so the HUD camera and the camera position are reset each time.
    // Without this, the HUD switched off by the title scene would still be off in the cutscene
    // case.
    hudCamera->Object().SetActive(true);
    PlaceCamera(3.0f, 4.0f);
    hub->SceneInit();
    EXPECT_FLOAT_EQ(CameraAt().x, c.expected.x);
    EXPECT_FLOAT_EQ(CameraAt().y, c.expected.y);
    EXPECT_FLOAT_EQ(CameraAt().z, -38.0f);
    EXPECT_EQ(hudCamera->Object().ActiveInTree(), c.hudActive);
    // Has to go before the next case, or the ordinary room would start with a cutscene marker
    // still in it.
    if (marker != nullptr) engine::DestroyNow(*marker);
  }
}

TEST_F(GameCamerasTest, TheGameManagersSceneBeginStartsTheHubsScene) {
  EnterScene("Menu_Title");
  PlaceCamera(3.0f, 4.0f);
  // Starts the scene through the game manager instead of calling the hub. The camera leaving (3,
  // 4) for the title position shows that the manager passes the call on.
  manager->BeginScene();
  EXPECT_FLOAT_EQ(CameraAt().x, 14.6f);
  EXPECT_FLOAT_EQ(CameraAt().y, 8.5f);
}

TEST_F(GameCamerasTest, ImageEffectsAreSwitchedOffAndBackOnForALevel) {
  engine::SceneObject& cameraObject = controller->Object();
  // The effects are added before set-up runs. The hub is handed a reference to the curves alone,
  // yet it switches the noise and the bloom too, so it has to find those by itself.
  auto& noise = cameraObject.AddComponent<FastNoise>();
  auto& bloom = cameraObject.AddComponent<engine::BloomEffect>();
  auto& curves = cameraObject.AddComponent<engine::ColorCurvesEffect>();
  hub->colorCorrectionCurves = engine::Ref<engine::ColorCurvesEffect>(&curves);
  hub->SetupGameRefs();
  platform->ChangeGraphicsTier(Platform::GraphicsTiers::High, true);
  manager->gameSettings->cameraNoise = true;

  hub->DisableImageEffects();
  EXPECT_FALSE(noise.Enabled());
  EXPECT_FALSE(bloom.Enabled());
  EXPECT_FALSE(curves.Enabled());

  hub->EnableImageEffects(true, false);
  EXPECT_TRUE(noise.Enabled());
  EXPECT_TRUE(bloom.Enabled());
  EXPECT_TRUE(curves.Enabled());
}

TEST_F(GameCamerasTest, OverscanSetsTheMenuResolutionTheViewportAndTheSetting) {
  MakeMenus();
  engine::Screen::SetSize(1920, 1080);
  // That is 1728 - 22 = 1706 wide and 972 - 12.375 = 959.625 high; the margin of 22 is scaled by
  // the screen's ratio, 0.5625, for the height.
  hub->SetOverscan(0.1f);
  // (1 - 0.1) x 1920 - 0.1 x 220 and (1 - 0.1) x 1080 - 0.1 x 220 x 1080 / 1920.
  EXPECT_NEAR(scaler->referenceResolution.x, 1706.0f, 1e-3f);
  EXPECT_NEAR(scaler->referenceResolution.y, 959.625f, 1e-3f);
  EXPECT_FLOAT_EQ(manager->gameSettings->overScanAdjustment, 0.1f);

  // A zero width would mean dividing by zero for the ratio. At full width an adjustment of 0.2
  // would give a height of 839.25, so the old 959.625 shows that the height was skipped, although
  // the setting is still stored.
  engine::Screen::SetSize(0, 1080);
  hub->SetOverscan(0.2f);
  EXPECT_NEAR(scaler->referenceResolution.y, 959.625f, 1e-3f) << "no width, no ratio: left as it was";
  EXPECT_FLOAT_EQ(manager->gameSettings->overScanAdjustment, 0.2f);
  // The screen size is global, so it is put back for the tests that follow. The checks above do
  // not end the test when they fail, so this line is still reached.
  engine::Screen::SetSize(1920, 1080);
}

TEST_F(GameCamerasTest, OverscanMovesTheCameraParentBackToDepthZeroLater) {
  engine::Transform& parent = *controller->Transform().Parent();
  hub->cameraParent = engine::Ref<engine::Transform>(&parent);
  // The x and y values are not zero, so the last check also shows that the delayed step resets the
  // depth and leaves the rest of the position alone.
  parent.SetLocalPosition({1.0f, 2.0f, 5.0f});
  hub->SetOverscan(0.0f);
  EXPECT_FLOAT_EQ(parent.LocalPosition().z, 5.0f) << "not inside the call";
  Frames(20);
  EXPECT_EQ(parent.LocalPosition(), (engine::Vec3{1.0f, 2.0f, 0.0f}));
}

// With the main camera off, nothing else paints the background, so the HUD camera has to clear to
// opaque black. With it on, clearing more than depth would wipe the picture the main camera has
// just drawn.
TEST_F(GameCamerasTest, MainCameraSwitchChangesHowTheHudCameraClears) {
  hub->SetMainCameraActive(false);
  EXPECT_FALSE(mainCamera->Enabled());
  EXPECT_EQ(hudCamera->clearMode, engine::ClearMode::SolidColor);
  EXPECT_EQ(hudCamera->clearColor, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  hub->SetMainCameraActive(true);
  EXPECT_TRUE(mainCamera->Enabled());
  EXPECT_EQ(hudCamera->clearMode, engine::ClearMode::DepthOnly);
}

TEST_F(GameCamerasTest, HudCameraHoldsPauseOffUntilTheMenuHasMoved) {
  MakeMenus();
  InputHandler* input = manager->inputHandler.Get();
  ASSERT_NE(input, nullptr);
  input->AllowPause();
  // The object is inactive while the component is added, so the component first enables at the
  // line that wakes it. Pause was allowed just before, so finding it off afterwards is the
  // component's doing.
  hudCamera->Object().SetActive(false);
  hudCamera->Object().AddComponent<HUDCamera>();
  hudCamera->Object().SetActive(true);
  EXPECT_FALSE(input->pauseAllowed);
  Frames(20);
  EXPECT_FALSE(input->pauseAllowed) << "0.4 s in";
  EXPECT_NE(canvas->renderMode, engine::UiRenderMode::Camera);
  // 26 frames in all, or 0.52 s at the same step, so the wait ends somewhere between 0.4 s and
  // 0.52 s. Pause comes back together with the menu's move.
  Frames(6);
  EXPECT_TRUE(input->pauseAllowed);
  EXPECT_EQ(canvas->worldCamera.Get(), hudCamera);
}

// A machine that goes to the state named like each event it is given.
engine::Machine& EchoMachine(const char* objectName, const char* machineName, std::vector<const char*> events) {
  engine::SceneObject& object = engine::SceneObject::Create(objectName);
  engine::Machine& machine = object.AddComponent<engine::Machine>();
  machine.SetName(machineName);
  machine.AddState("Idle");
  for (const char* event : events) {
    // State and event share a name, so the active state tells which event came last. The
    // transition is global, so it is taken from any state, and a second cue works without going
    // back to idle first.
    machine.AddState(event);
    machine.AddGlobalTransition(event, event);
  }
  return machine;
}

TEST_F(GameCamerasTest, ShakeCuesReachEveryEnabledShakeMachine) {
  engine::Machine& hubShake = EchoMachine("CameraParent_1", "CameraShake", {"BigRumble", "SmallShake"});
  engine::Machine& propShake = EchoMachine("Prop_1", "CameraShake", {"BigRumble", "SmallShake"});
  auto& first = hubShake.Object().AddComponent<CameraShake>();
  auto& second = propShake.Object().AddComponent<CameraShake>();
  // Lets the new components start and enter themselves in the static list before it is counted.
  Frames(1);
  ASSERT_EQ(CameraShake::cameraShakes.size(), 2u);

  CameraShake::Shake(CameraShakeCues::BigRumble);
  EXPECT_EQ(hubShake.ActiveStateName(), "BigRumble");
  EXPECT_EQ(propShake.ActiveStateName(), "BigRumble");

  second.SetEnabled(false);
  ASSERT_EQ(CameraShake::cameraShakes.size(), 1u);
  EXPECT_EQ(CameraShake::cameraShakes.front().Get(), &first);
  CameraShake::Shake(CameraShakeCues::SmallShake);
  EXPECT_EQ(hubShake.ActiveStateName(), "SmallShake");
  // The second machine keeps the state of the first cue, which proves that the later cue did not
  // reach it.
  EXPECT_EQ(propShake.ActiveStateName(), "BigRumble") << "a disabled shake is not listed";

  // The first shake is still enabled here, so the list is emptied outright and not just rid of
  // disabled entries.
  CameraShake::Init();
  EXPECT_TRUE(CameraShake::cameraShakes.empty()) << "the start-up hook empties the list";
}

TEST_F(GameCamerasTest, PauseStopsAndResumesTheShakeMachine) {
  engine::Machine& machine = EchoMachine("CameraParent_2", "CameraShake", {"CANCEL SHAKE", "RESUME SHAKE"});
  hub->cameraShakeFSM = engine::Ref<engine::Machine>(&machine);
  Frames(1);
  hub->StopCameraShake();
  EXPECT_EQ(machine.ActiveStateName(), "CANCEL SHAKE");
  hub->ResumeCameraShake();
  EXPECT_EQ(machine.ActiveStateName(), "RESUME SHAKE");
}

}  // namespace
