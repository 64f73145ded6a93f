/*
 * Runs the camera controller frame by frame in small rooms and checks where the camera ends up,
 * which mode it is in and which image effects are on. The movement tests build a room, let the hub
 * begin the scene so that the limits come from the map size, then place the camera or set its mode
 * and advance frames. A frame lasts 0.02 s. The view reaches 14.6 units sideways and 8.3 up and
 * down from its centre, so the upper limits are the room size less those halves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/BloomEffect.h"
#include "engine/render/ColorCurvesEffect.h"
#include "engine/render/Shader.h"
#include "hero/HeroControllerStates.h"
#include "persistence/GameSettings.h"
#include "presentation/BrightnessEffect.h"
#include "presentation/CameraLockArea.h"
#include "presentation/DebandEffect.h"
#include "presentation/FastNoise.h"
#include "tests/presentation/CameraFixture.h"

namespace {

using CameraMode = CameraController::CameraMode;
using TargetMode = CameraTarget::TargetMode;

class CameraControllerTest : public cameratest::CameraTest {
 protected:
  // A room of that size with a still hero at `heroAt`, begun as the hub begins a scene.
  void BeginRoom(int width, int height, engine::Vec2 heroAt) {
    // The map and the hero have to exist before SceneInit, which derives the camera limits from
    // the map's size and sets the target to follow the hero.
    MakeRoom(width, height);
    StillHero(heroAt);
    hub->SceneInit();
  }
};

TEST_F(CameraControllerTest, ScenesSmallerThanTheViewPutTheCameraOnTheUpperLimit) {
  struct Case {
    int width, height;
    float expectedX, expectedY;
  };
  // 29.2 by 16.6 is the view; the narrow axis ends on scene size minus half the view.
  const std::vector<Case> cases = {{20, 40, 5.4f, 20.0f}, {60, 10, 30.0f, 1.7f}, {20, 10, 5.4f, 1.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // A fresh fixture for each case, so no camera position or limit carries over. SetUp replaces
    // the controller and the hub, so a pointer copied before it must not be used after.
    TearDown();
    SetUp();
    BeginRoom(c.width, c.height, {30.0f, 20.0f});
    controller->SetMode(CameraMode::FOLLOWING);
    // 120 frames are 2.4 s, long enough for the easing to end. In the 20 by 40 room x stops at 20
    // - 14.6 = 5.4, while y has space and reaches the hero's 20.
    Frames(120);
    EXPECT_NEAR(CameraAt().x, c.expectedX, 1e-3f);
    EXPECT_NEAR(CameraAt().y, c.expectedY, 1e-3f);
    // The origin is under the lower limit on both axes. At width 20 the lower limit of 14.6
    // exceeds the upper one of 5.4 and the upper wins; at width 60 the result is 14.6.
    const engine::Vec2 clamped = controller->KeepWithinSceneBounds(engine::Vec2{0.0f, 0.0f});
    EXPECT_FLOAT_EQ(clamped.x, std::min(14.6f, static_cast<float>(c.width) - 14.6f)) << "lower bound first, upper last";
    EXPECT_TRUE(controller->atSceneBounds);
  }
}

TEST_F(CameraControllerTest, BoundChecksOfAPointAgainstTheSceneLimits) {
  BeginRoom(60, 40, {30.0f, 20.0f});
  // These are 60 - 14.6 and 40 - 8.3, asserted first because the values below are built on them.
  ASSERT_FLOAT_EQ(controller->xLimit, 45.4f);
  ASSERT_FLOAT_EQ(controller->yLimit, 31.7f);

  const engine::Vec3 inside = controller->KeepWithinSceneBounds(engine::Vec3{30.0f, 20.0f, 4.0f});
  EXPECT_EQ(inside, (engine::Vec3{30.0f, 20.0f, 4.0f}));
  EXPECT_FALSE(controller->atSceneBounds);
  EXPECT_FALSE(controller->atHorizontalSceneBounds);

  // y alone is out of range and is raised from 2 to 8.3; x and the depth z pass through unchanged.
  const engine::Vec3 below = controller->KeepWithinSceneBounds(engine::Vec3{30.0f, 2.0f, 4.0f});
  EXPECT_EQ(below, (engine::Vec3{30.0f, 8.3f, 4.0f}));
  EXPECT_TRUE(controller->atSceneBounds);
  EXPECT_FALSE(controller->atHorizontalSceneBounds) << "only y was clamped";

  const engine::Vec3 right = controller->KeepWithinSceneBounds(engine::Vec3{50.0f, 20.0f, 4.0f});
  EXPECT_EQ(right, (engine::Vec3{45.4f, 20.0f, 4.0f}));
  EXPECT_TRUE(controller->atHorizontalSceneBounds);

  // Starts as true, so the false after the right-edge query shows that the call wrote it.
  bool leftSide = true;
  EXPECT_TRUE(controller->IsAtHorizontalSceneBounds({45.4f, 20.0f}, leftSide));
  EXPECT_FALSE(leftSide);
  EXPECT_TRUE(controller->IsAtHorizontalSceneBounds({14.6f, 20.0f}, leftSide));
  EXPECT_TRUE(leftSide);
  // A point on the lower edge counts for IsAtSceneBounds but not for the horizontal check.
  EXPECT_FALSE(controller->IsAtHorizontalSceneBounds({30.0f, 8.3f}, leftSide));
  EXPECT_TRUE(controller->IsAtSceneBounds({30.0f, 8.3f}));
  EXPECT_FALSE(controller->IsAtSceneBounds({30.0f, 8.4f}));
  // 14 lies beyond the left limit of 14.6 and so touches the side; 15 is within it.
  EXPECT_TRUE(controller->IsTouchingSides(14.0f));
  EXPECT_FALSE(controller->IsTouchingSides(15.0f));
}

TEST_F(CameraControllerTest, FrozenCameraStaysButIsStillPutBackInsideTheScene) {
  BeginRoom(60, 40, {40.0f, 30.0f});
  // The scene start leaves the camera frozen, which is why tests that need motion call SetMode
  // after it.
  ASSERT_EQ(controller->mode, CameraMode::FROZEN);
  PlaceCamera(20.0f, 10.0f);
  Frames(10);
  EXPECT_EQ(CameraAt(), (engine::Vec3{20.0f, 10.0f, -38.0f})) << "frozen: no easing towards the target";

  // Out on both axes: 50 is right of 45.4 and 5 is under 8.3. The clamp takes effect within one
  // frame, without easing.
  PlaceCamera(50.0f, 5.0f);
  Frames(1);
  EXPECT_EQ(CameraAt(), (engine::Vec3{45.4f, 8.3f, -38.0f}));
}

TEST_F(CameraControllerTest, FollowingCameraEasesOntoTheTarget) {
  BeginRoom(60, 40, {30.0f, 20.0f});
  PlaceCamera(20.0f, 12.0f);
  controller->SetMode(CameraMode::FOLLOWING);
  // One frame is run apart from the rest to catch a position on the way, past 20 but short of 30.
  Frames(1);
  const engine::Vec3 first = CameraAt();
  EXPECT_GT(first.x, 20.0f);
  EXPECT_LT(first.x, 30.0f) << "eased, not snapped";
  Frames(200);
  EXPECT_NEAR(CameraAt().x, 30.0f, 1e-3f);
  EXPECT_NEAR(CameraAt().y, 20.0f, 1e-3f);
  EXPECT_FLOAT_EQ(CameraAt().z, -38.0f);
}

TEST_F(CameraControllerTest, SetModePreviousTwiceStaysInThePreviousMode) {
  controller->SetMode(CameraMode::FOLLOWING);
  // A change of mode stores the one being left in prevMode. PREVIOUS reads it back without storing
  // anything, so repeating it has no further effect.
  controller->SetMode(CameraMode::LOCKED);
  EXPECT_EQ(controller->prevMode, CameraMode::FOLLOWING);
  controller->SetMode(CameraMode::PREVIOUS);
  EXPECT_EQ(controller->mode, CameraMode::FOLLOWING);
  EXPECT_EQ(controller->prevMode, CameraMode::FOLLOWING) << "PREVIOUS leaves prevMode alone";
  controller->SetMode(CameraMode::PREVIOUS);
  EXPECT_EQ(controller->mode, CameraMode::FOLLOWING) << "nothing toggles back to LOCKED";

  controller->FreezeInPlace(true);
  EXPECT_EQ(controller->mode, CameraMode::FROZEN);
  EXPECT_EQ(target->mode, TargetMode::FREE);
  controller->FreezeInPlace(false);
  EXPECT_EQ(controller->prevMode, CameraMode::FOLLOWING) << "freezing a frozen camera keeps what it left";
}

TEST_F(CameraControllerTest, LookingUpUnderALockThatForbidsItStopsAtTheLockTop) {
  struct Case {
    const char* name;
    bool preventLookUp;
    float cameraY;
    float expectedDestinationY;
  };
  // Hero and target at y 10: looking up asks for 10 + 6 = 16.
  const std::vector<Case> cases = {
      {"below the lock top: held at it", true, 9.0f, 12.0f},
      {"above the lock top: only the look offset goes", true, 14.0f, 10.0f},
      {"lock allows looking up", false, 9.0f, 16.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    BeginRoom(60, 40, {30.0f, 10.0f});
    // A FREE target stays where the test puts it, so the look offset of 6 is all that separates it
    // from the destination asked for.
    target->mode = TargetMode::FREE;
    PlaceTarget(30.0f, 10.0f);
    PlaceCamera(30.0f, c.cameraY);
    hero->cState->lookingUp = true;
    engine::SceneObject& areaObject = engine::SceneObject::Create("Lock_1");
    auto& area = areaObject.AddComponent<CameraLockArea>();
    area.preventLookUp = c.preventLookUp;
    area.cameraYMax = 12.0f;
    controller->currentLockArea = engine::Ref<CameraLockArea>(&area);
    controller->SetMode(CameraMode::LOCKED);
    Frames(1);
    EXPECT_FLOAT_EQ(controller->lookOffset, 6.0f);
    // The lock top is 12. From y 9 the 16 asked for is cut to 12; from y 14 the camera is already
    // above the top, so the 6 is dropped and the destination is 10.
    EXPECT_FLOAT_EQ(controller->destination.y, c.expectedDestinationY);
    if (c.preventLookUp) {
      for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        // Checked on each frame so that an overshoot on the way is caught too. A camera that
        // starts above the top has its own start, 14, as the ceiling.
        ASSERT_LE(CameraAt().y, std::max(c.cameraY, 12.0f) + 1e-4f) << "frame " << frame;
      }
      // From 14 the camera first heads for 10, but once it is no longer above the top it is held
      // at 12, so both cases end there.
      EXPECT_NEAR(CameraAt().y, 12.0f, 1e-3f);
    }
  }
}

TEST_F(CameraControllerTest, EffectsFollowTheGraphicsTierAndTheSettings) {
  engine::SceneObject& cameraObject = controller->Object();
  auto& noise = cameraObject.AddComponent<FastNoise>();
  auto& bloom = cameraObject.AddComponent<engine::BloomEffect>();
  auto& brightness = cameraObject.AddComponent<BrightnessEffect>();
  auto& curves = cameraObject.AddComponent<engine::ColorCurvesEffect>();
  auto& deband = cameraObject.AddComponent<DebandEffect>();
  controller->gm = engine::Ref<GameManager>(manager);
  GameSettings& settings = *manager->gameSettings;

  struct Case {
    Platform::GraphicsTiers tier;
    bool gameplay, bloomForced, cameraNoise;
    int dithering;
    bool noise, bloom, brightness, deband, keyword;
  };
  using T = Platform::GraphicsTiers;
  // Noise is on just where the High tier, gameplay and its setting come together. Dithering 1 on
  // Medium turns on the keyword without the deband effect, and 2 on Low turns on neither. Forcing
  // brings bloom back even on VeryLow.
  const std::vector<Case> cases = {
      {T::High, true, false, true, 2, true, true, true, true, true},
      {T::Medium, false, false, true, 1, false, true, true, false, true},
      {T::High, true, false, false, 0, false, true, true, false, false},
      {T::Low, true, false, true, 2, false, false, false, false, false},
      {T::VeryLow, false, true, true, 1, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tier " << static_cast<int>(c.tier) << " gameplay " << c.gameplay
                                      << " forced " << c.bloomForced << " noise " << c.cameraNoise
                                      << " dithering " << c.dithering);
    platform->ChangeGraphicsTier(c.tier, true);
    settings.cameraNoise = c.cameraNoise;
    settings.dithering = c.dithering;
    // Switched off first, so the check below proves that the call itself turns the curves on.
    curves.SetEnabled(false);
    controller->ApplyEffectConfiguration(c.gameplay, c.bloomForced);
    EXPECT_EQ(noise.Enabled(), c.noise);
    EXPECT_EQ(bloom.Enabled(), c.bloom);
    EXPECT_EQ(brightness.Enabled(), c.brightness);
    EXPECT_TRUE(curves.Enabled());
    EXPECT_EQ(deband.Enabled(), c.deband);
    // The keyword is global and outlasts a case: the Medium row leaves it on, so the next row,
    // with dithering 0, also shows that the call clears it.
    EXPECT_EQ(engine::Shader::IsGlobalKeywordEnabled("DITHERING_NOISE"), c.keyword);
  }
}

TEST_F(CameraControllerTest, BloomIsForcedInItsZonesAndGuardianDreams) {
  engine::SceneObject& cameraObject = controller->Object();
  auto& bloom = cameraObject.AddComponent<engine::BloomEffect>();
  // Low keeps bloom off unless it is forced, so an enabled bloom below comes from the kind of
  // scene and not from the tier.
  platform->ChangeGraphicsTier(Platform::GraphicsTiers::Low, true);
  MakeRoom(60, 40);
  StillHero({30.0f, 20.0f});
  hub->SceneInit();
  EXPECT_FALSE(bloom.Enabled()) << "a plain room on a low tier";

  EnterScene("Dream_Guardian_Room_1");
  // The effects are chosen at scene start, so SceneInit has to follow EnterScene.
  hub->SceneInit();
  EXPECT_TRUE(bloom.Enabled());

  EnterScene("Menu_Title");
  hub->SceneInit();
  EXPECT_TRUE(bloom.Enabled()) << "menus force bloom";
}

TEST_F(CameraControllerTest, SceneStartResetsLimitsLocksAndDampTimes) {
  BeginRoom(60, 40, {30.0f, 20.0f});
  EXPECT_TRUE(controller->isGameplayScene);
  EXPECT_FLOAT_EQ(controller->startLockedTimer, 0.5f);
  EXPECT_FLOAT_EQ(controller->dampTimeX, 0.1f);
  EXPECT_FLOAT_EQ(controller->dampTimeY, 0.1f);
  // With no lock area in force the lock range spans the whole scene, so these maxima equal xLimit
  // and yLimit.
  EXPECT_FLOAT_EQ(controller->xLockMax, 45.4f);
  EXPECT_FLOAT_EQ(controller->yLockMax, 31.7f);
  EXPECT_FLOAT_EQ(target->xLockMax, 45.4f);
  EXPECT_EQ(target->mode, TargetMode::FOLLOW_HERO);
  Frames(5);
  // Five frames of 0.02 s take 0.1 off the initial 0.5.
  EXPECT_NEAR(controller->startLockedTimer, 0.4f, 1e-5f) << "counts down frame by frame";
}

}  // namespace
