/*
 * The tests here build a room's settings component, set its fields, run frames so that its
 * start-up work happens, and then read what reached the camera effect, the colour blender, the
 * player data or the scene. Fields have to be written between making the component and the next
 * Frames call, because the start reads them then. The viewport aspect and its event are static and
 * outlive a test, so the fixture resets them on both sides. Tests that loop over cases and make a
 * room in each pass destroy it at the end of the pass, so that two rooms never answer the same
 * event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/VarType.h"
#include "engine/render/ColorCurvesEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteDraw.h"
#include "flow/SceneDefaultSettings.h"
#include "flow/SceneManager.h"
#include "presentation/ForceCameraAspect.h"
#include "presentation/GameCameras.h"
#include "presentation/SceneColorManager.h"
#include "tests/flow/SceneEntryFixture.h"

namespace {

using GlobalEnums::MapZone;

// Adds a camera hub to the gameplay-room fixture. The three pointers refer to components that
// belong to objects in the world, so they are of no use once the base TearDown has run.
class SceneManagerTest : public flowtest::SceneEntryTest {
 protected:
  void SetUp() override {
    // This comes first: the base creates the manager, the active room and the player data that the
    // lines below and the tests rely on.
    SceneEntryTest::SetUp();
    ForceCameraAspect::CurrentViewportAspect = 16.0f / 9.0f;
    // Drops handlers that rooms of an earlier test may have left in the static event, so that an
    // aspect change reaches this test's rooms alone.
    ForceCameraAspect::ViewportAspectChanged.Clear();
    engine::SceneObject& camerasObject = engine::SceneObject::Create("_GameCameras");
    cameras = &camerasObject.AddComponent<GameCameras>();
    effect = &camerasObject.AddComponent<engine::ColorCurvesEffect>();
    blender = &camerasObject.AddComponent<SceneColorManager>();
    // The hub, the effect and the blender sit on one object, but a room reaches the last two
    // through the hub's references, so both have to be filled in by hand.
    cameras->colorCorrectionCurves = engine::Ref<engine::ColorCurvesEffect>(effect);
    cameras->sceneColorManager = engine::Ref<SceneColorManager>(blender);
    // Only the grading side of the hub is here: its own set-up (and its reports of the
    // references this one lacks) is not under test.
    cameras->init = true;
    // The border figures rest on this size: 20 x 10 puts the side borders at height 5 and the top
    // one at x = 10.
    manager->sceneWidth = 20.0f;
    manager->sceneHeight = 10.0f;
    // The manager was set up before the hub existed and reported it missing.
    log.Clear();
  }

  void TearDown() override {
    // Cleared before the base tears the world down, so that no handler of a room from this test
    // stays in the static event.
    ForceCameraAspect::ViewportAspectChanged.Clear();
    ForceCameraAspect::CurrentViewportAspect = 16.0f / 9.0f;
    SceneEntryTest::TearDown();
  }

  // The room's settings component, not yet started.
  SceneManager& MakeSettings() {
    engine::SceneObject& object = MakeRoot("_SceneManager");
    object.tag = "SceneManager";
    return object.AddComponent<SceneManager>();
  }

  // A border template 0.5 thick.
  engine::SceneObject& MakeBorderTemplate() {
    engine::SceneObject& border = MakeRoot("Border");
    // The x scale is the thickness and is kept in the copies; y and z are replaced, which is why a
    // side border ends up as (0.5, 11, 0).
    border.Transform().SetLocalScale({0.5f, 1.0f, 1.0f});
    return border;
  }

  // Compares whole names, so a template called "Border" is not counted when "Border(Clone)" is
  // asked for.
  int CountNamed(const std::string& name) {
    int count = 0;
    for (engine::SceneObject* object : engine::World::AllObjects()) count += object->name == name ? 1 : 0;
    return count;
  }

  GameCameras* cameras = nullptr;
  engine::ColorCurvesEffect* effect = nullptr;
  SceneColorManager* blender = nullptr;
};

TEST_F(SceneManagerTest, StartPushesGradingLightAndGroundIntoCamerasAndPlayerData) {
  SceneManager& room = MakeSettings();
  room.saturation = 0.6f;
  room.redChannel = engine::Curve::Linear(0.0f, 0.1f, 1.0f, 0.9f);
  room.defaultColor = {0.5f, 0.4f, 0.2f, 0.3f};
  room.defaultIntensity = 2.0f;
  room.heroLightColor = {0.2f, 0.3f, 0.4f, 1.0f};
  room.environmentType = 4;
  // The hero and its light have to exist before the first frame, since the room hands over its
  // light colour during that frame.
  MakeHero();
  engine::SceneObject& lightObject = engine::SceneObject::Create("HeroLight");
  hero->heroLight = engine::Ref<engine::SpriteDraw>(&lightObject.AddComponent<engine::SpriteDraw>());
  Frames(1);

  EXPECT_FLOAT_EQ(effect->saturation, 0.77f) << "the platform adds 0.17";
  EXPECT_EQ(effect->redChannel, room.redChannel);
  // The blender's A side gets the adjusted 0.77 and not the raw 0.6, so a later blend begins from
  // what the screen already shows.
  EXPECT_FLOAT_EQ(blender->SaturationA, 0.77f);
  EXPECT_EQ(blender->RedA, room.redChannel);
  // Intensity 2 moves the light halfway: 1 + (2 - 1) * 0.5 = 1.5 times the colour, alpha 1.
  const engine::Color ambient = engine::RenderSettings::AmbientColor();
  EXPECT_FLOAT_EQ(ambient.r, 0.75f);
  EXPECT_FLOAT_EQ(ambient.g, 0.6f);
  EXPECT_FLOAT_EQ(ambient.b, 0.3f);
  EXPECT_FLOAT_EQ(ambient.a, 1.0f);
  // The room's intensity is already multiplied into the colour, so the separate engine intensity
  // stays at 1; otherwise it would count twice.
  EXPECT_FLOAT_EQ(engine::RenderSettings::AmbientIntensity(), 1.0f);
  EXPECT_EQ(hero->heroLight->color, room.heroLightColor);
  EXPECT_EQ(blender->HeroLightColorA, room.heroLightColor);
  EXPECT_EQ(data->environmentType, 4);
  EXPECT_EQ(data->environmentTypeDefault, 4);
  // SetUp cleared the log, so this covers just what the room and the hero reported here.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneManagerTest, RoomThatIgnoresPlatformModifiersKeepsItsSaturation) {
  SceneManager& room = MakeSettings();
  room.saturation = 0.6f;
  room.ignorePlatformSaturationModifiers = true;
  Frames(2);
  EXPECT_FLOAT_EQ(effect->saturation, 0.6f);
  // The static function takes only a number and a zone and knows nothing of the room's flag, so it
  // still gives 0.6 + 0.17. The choice to skip it lies with the room.
  EXPECT_FLOAT_EQ(SceneManager::AdjustSaturationForPlatform(0.6f, MapZone::CROSSROADS), 0.77f);
}

TEST_F(SceneManagerTest, RoomIsMarkedVisitedOnceTheHeroHasEnteredUnlessExcluded) {
  struct Case {
    const char* name;
    MapZone zone;
    bool manualTrigger;
    bool listedBefore;
    int expectedCount;
  };
  const Case cases[] = {
      {"plain room", MapZone::CROSSROADS, false, false, 1},
      {"already listed", MapZone::CROSSROADS, false, true, 1},
      {"white palace", MapZone::WHITE_PALACE, false, false, 0},
      {"corvessa", MapZone::CORVESSA, false, false, 0},
      {"manual map trigger", MapZone::CROSSROADS, true, false, 0},
  };
  // Each pass makes the room, checks that its start alone changes nothing in the list, then
  // reports the hero's entry. A row that was listed before must show one entry at both points.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data->scenesVisited.clear();
    if (c.listedBefore) data->scenesVisited.push_back("Room_A");
    SceneManager& room = MakeSettings();
    room.mapZone = c.zone;
    room.manualMapTrigger = c.manualTrigger;
    Frames(1);
    EXPECT_EQ(static_cast<int>(std::count(data->scenesVisited.begin(), data->scenesVisited.end(), "Room_A")),
              c.listedBefore ? 1 : 0)
        << "not before the hero is in";
    manager->FinishedEnteringScene();
    // The second call shows that a repeated entry does not list the room twice.
    manager->FinishedEnteringScene();
    EXPECT_EQ(static_cast<int>(std::count(data->scenesVisited.begin(), data->scenesVisited.end(), "Room_A")),
              c.expectedCount);
    // Without this, the plain room of an earlier row could still hear the entry and list Room_A in
    // a row that expects 0.
    engine::DestroyNow(room.Object());
  }
}

TEST_F(SceneManagerTest, BordersFollowTheRoomSizeAndTheViewportAspect) {
  struct Case {
    const char* name;
    float aspect;
    float rightX, leftX, topY, bottomY;
  };
  // Room 20 x 10, borders 0.5 thick: centred half a thickness outside each edge, moved 0.5 in
  // on the sides for a wider screen and on top and bottom for a narrower one.
  const Case cases[] = {
      {"16:9", 16.0f / 9.0f, 20.25f, -0.25f, 10.25f, -0.25f},
      {"within tolerance of 16:9", 16.0f / 9.0f + 0.009f, 20.25f, -0.25f, 10.25f, -0.25f},
      {"21:9", 21.0f / 9.0f, 19.75f, 0.25f, 10.25f, -0.25f},
      {"4:3", 4.0f / 3.0f, 20.25f, -0.25f, 9.75f, 0.25f},
  };
  SceneManager& room = MakeSettings();
  room.borderPrefab = engine::Ref<engine::SceneObject>(&MakeBorderTemplate());
  Frames(1);
  ASSERT_EQ(CountNamed("Border(Clone)"), 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No frame runs between this call and the checks, so the borders have to move inside the
    // aspect change itself. For 21:9 the right one goes from 20.25 to 19.75 and the left one from
    // -0.25 to 0.25.
    ForceCameraAspect::SetViewportAspect(c.aspect);
    EXPECT_EQ(CountNamed("Border(Clone)"), 4) << "kept borders are moved, not made again";
    EXPECT_NEAR(room.borderRight->Position().x, c.rightX, 1e-4f);
    EXPECT_NEAR(room.borderRight->Position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(room.borderLeft->Position().x, c.leftX, 1e-4f);
    EXPECT_NEAR(room.borderUp->Position().y, c.topY, 1e-4f);
    EXPECT_NEAR(room.borderUp->Position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(room.borderDown->Position().y, c.bottomY, 1e-4f);
  }
  // Each border is one unit longer than the edge it covers, 10 + 1 and 20 + 1, so neighbours
  // overlap at the corners. This is read after the 4:3 row: the aspect moves borders but leaves
  // these lengths alone.
  EXPECT_EQ(room.borderRight->LocalScale(), (engine::Vec3{0.5f, 11.0f, 0.0f}));
  EXPECT_EQ(room.borderUp->LocalScale(), (engine::Vec3{0.5f, 21.0f, 0.0f}));
  // One template serves all four sides, so each copy is turned to face its edge.
  EXPECT_NEAR(room.borderRight->Euler().z, 180.0f, 1e-3f);
  EXPECT_NEAR(room.borderDown->Euler().z, 90.0f, 1e-3f);
  // Copies belong to the room's own scene, so they go away when that scene is unloaded.
  EXPECT_EQ(room.borderRight->Object().Scene(), room.Object().Scene());
}

TEST_F(SceneManagerTest, BorderMaskChoosesWhichBordersExist) {
  SceneManager& none = MakeSettings();
  none.borderPrefab = engine::Ref<engine::SceneObject>(&MakeBorderTemplate());
  none.sceneBordersMask = 0;
  Frames(1);
  EXPECT_EQ(CountNamed("Border(Clone)"), 0);
  engine::DestroyNow(none.Object());

  SceneManager& sides = MakeSettings();
  sides.borderPrefab = engine::Ref<engine::SceneObject>(&MakeBorderTemplate());
  // Bits 2 and 3 stand for the two side borders; with the other bits clear, the reference to the
  // upper border stays empty.
  sides.sceneBordersMask = (1 << 2) | (1 << 3);
  Frames(1);
  EXPECT_EQ(CountNamed("Border(Clone)"), 2);
  EXPECT_TRUE(sides.borderLeft);
  EXPECT_TRUE(sides.borderRight);
  EXPECT_FALSE(sides.borderUp);
}

TEST_F(SceneManagerTest, ShadeReturnsOnlyWhileSoulLimitedButTheDreamGateWhenever) {
  struct Case {
    bool soulLimited;
    int shades;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.soulLimited);
    data->soulLimited = c.soulLimited;
    data->shadeScene = "Room_A";
    data->shadePositionX = 4.0f;
    data->shadePositionY = 2.0f;
    data->dreamGateScene = "Room_A";
    data->dreamGateX = 6.0f;
    data->dreamGateY = 3.0f;
    SceneManager& room = MakeSettings();
    room.vantryShadeObject = engine::Ref<engine::SceneObject>(&MakeRoot("Shade"));
    room.dreamgateObject = engine::Ref<engine::SceneObject>(&MakeRoot("DreamGate"));
    Frames(1);
    EXPECT_EQ(CountNamed("Shade(Clone)"), c.shades);
    ASSERT_EQ(CountNamed("DreamGate(Clone)"), 1);
    engine::SceneObject* gate = engine::World::FindByName("DreamGate(Clone)");
    ASSERT_NE(gate, nullptr);
    EXPECT_NEAR(gate->Transform().Position().x, 6.0f, 1e-4f);
    // The gate is placed 1.429361 below the saved height, so a saved y of 3 gives 1.570639.
    EXPECT_NEAR(gate->Transform().Position().y, 3.0f - 1.429361f, 1e-4f);
    EXPECT_EQ(gate->Transform().Parent(), nullptr);
    EXPECT_EQ(gate->Scene(), room.Object().Scene());
    // The copies are not children of the settings object and outlive it. Left in place, the first
    // pass's gate would make the second pass count two. The templates lack the "(Clone)" suffix
    // and are not touched here.
    for (engine::SceneObject* object : engine::World::AllObjects()) {
      if (object->name.find("(Clone)") != std::string::npos) engine::DestroyNow(*object);
    }
    engine::DestroyNow(room.Object());
  }
}

TEST_F(SceneManagerTest, ZoneDefaultsAreOverwrittenInPlaceOrAppendedOpaque) {
  Tolvane::SceneDefaultSettings defaults;
  const engine::Curve red = engine::Curve::Linear(0.0f, 0.2f, 1.0f, 0.8f);
  // The alpha of 0.4 tells the two save paths apart: a new entry is stored with alpha 1, while
  // overwriting an existing entry keeps the given alpha, 0.25 further down.
  SceneManagerSettings greenPath(MapZone::GREEN_PATH, red, engine::Curve::Linear(), engine::Curve::Linear(),
                                 {0.1f, 0.2f, 0.3f, 0.4f}, 1.5f, 0.6f, {1.0f, 0.9f, 0.8f, 1.0f});
  defaults.SaveSettings(greenPath);
  ASSERT_EQ(defaults.settingsList.size(), 1u);
  EXPECT_EQ(defaults.settingsList[0].defaultColor, (engine::Color{0.1f, 0.2f, 0.3f, 1.0f})) << "appended with alpha 1";

  greenPath.defaultColor = {0.5f, 0.5f, 0.5f, 0.25f};
  greenPath.saturation = 0.9f;
  defaults.SaveSettings(greenPath);
  ASSERT_EQ(defaults.settingsList.size(), 1u) << "the zone's entry is overwritten";
  EXPECT_EQ(defaults.settingsList[0].defaultColor, (engine::Color{0.5f, 0.5f, 0.5f, 0.25f})) << "all four components";
  EXPECT_FLOAT_EQ(defaults.settingsList[0].saturation, 0.9f);

  defaults.selection = static_cast<int32_t>(MapZone::GREEN_PATH);
  ASSERT_NE(defaults.GetCurrentMapZoneSettings(), nullptr);
  // A zone that was never saved gives null, so callers have to check before they dereference.
  EXPECT_EQ(defaults.GetMapZoneSettings(MapZone::CROSSROADS), nullptr);

  SceneManager& room = MakeSettings();
  // Copies the entry into the room at once, zone included, without waiting for a frame.
  room.UpdateSceneSettings(*defaults.GetCurrentMapZoneSettings());
  EXPECT_EQ(room.mapZone, MapZone::GREEN_PATH);
  EXPECT_EQ(room.redChannel, red);
  EXPECT_FLOAT_EQ(room.saturation, 0.9f);
  EXPECT_FLOAT_EQ(room.defaultIntensity, 1.5f);
}

TEST_F(SceneManagerTest, DarknessGoesToTheVignetteAndTheHeroLightsItsLanternInADarkRoom) {
  struct Case {
    bool noLantern;
    const char* vignetteState;
  };
  const Case cases[] = {{false, "Reset"}, {true, "NoLantern"}};
  MakeHero();
  data->hasLantern = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vignetteState);
    engine::SceneObject& vignette = MakeRoot("Vignette");
    vignette.tag = "Vignette";
    engine::Machine& darkness = vignette.AddComponent<engine::Machine>();
    darkness.SetName("Darkness Control");
    // Neither event leads to Idle, so a machine that got no event could not pass for one that was
    // reset.
    darkness.AddState("Idle");
    darkness.AddState("Reset");
    darkness.AddState("NoLantern");
    darkness.AddGlobalTransition("RESET", "Reset");
    darkness.AddGlobalTransition("SCENE RESET NO LANTERN", "NoLantern");
    // The variable is declared here so that the room has somewhere to write its level.
    darkness.Variables().Add("Darkness Level", engine::VarType::Int);
    hero->wieldingLantern = true;
    SceneManager& room = MakeSettings();
    room.darknessLevel = 2;
    room.noLantern = c.noLantern;
    Frames(1);
    EXPECT_EQ(darkness.Variables().GetInt("Darkness Level"), 2);
    EXPECT_EQ(darkness.ActiveStateName(), c.vignetteState);
    // The first frame then hands the hero the room's darkness: dark, and the lantern is owned.
    EXPECT_TRUE(hero->wieldingLantern);
    engine::DestroyNow(room.Object());
    // The next pass makes its own vignette with the same tag, and the room must find that one and
    // not a machine left in the earlier state.
    engine::DestroyNow(vignette);
  }
}

}  // namespace
