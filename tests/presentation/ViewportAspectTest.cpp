/*
 * Runs the camera hub from ViewTest frame by frame and checks what the aspect forcer writes to the
 * cameras, the toolkit settings, the HUD anchor and its static current values. The fixture listens
 * to three static events and records what they announce, so a test can tell a recomputation from
 * an idle frame by counting entries. A typical test sets a screen size or an offset, runs frames
 * so that the forcer notices, then reads both the records and the component fields. The later
 * tests cover timed field of view offsets, the state machine action that starts them, and the lite
 * forcer, which shapes one camera without announcing anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/presentation/SetMainCameraFovOffset.h"
#include "engine/core/Curve.h"
#include "engine/core/Rect.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/platform/Screen.h"
#include "presentation/ForceCameraAspectLite.h"
#include "tests/presentation/ViewFixture.h"

namespace {

// The expected numbers are rounded to about six digits, so they can only be compared within a
// margin.
constexpr float Tolerance = 1e-4f;

// Uses EXPECT and not ASSERT, so that one failure still reports all four sides; the trace tells
// which camera's rectangle was wrong.
void ExpectRect(const engine::Rect& actual, const engine::Rect& expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual.x, expected.x, Tolerance);
  EXPECT_NEAR(actual.y, expected.y, Tolerance);
  EXPECT_NEAR(actual.width, expected.width, Tolerance);
  EXPECT_NEAR(actual.height, expected.height, Tolerance);
}

class ViewportAspectTest : public viewtest::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Subscribed after the base set-up, so whatever the hub announces while being activated is not
    // recorded.
    heightToken = ForceCameraAspect::MainCamHeightMultChanged.Add([this](float m) { heights.push_back(m); });
    fovToken = ForceCameraAspect::MainCamFovChanged.Add([this](float fov) { fovs.push_back(fov); });
    aspectToken = ForceCameraAspect::ViewportAspectChanged.Add([this](float a) { aspects.push_back(a); });
  }

  void TearDown() override {
    // The events are static and outlive the fixture, while the listeners hold its this pointer.
    // Left subscribed, they would write into a destroyed object when a later test changes the
    // screen.
    ForceCameraAspect::MainCamHeightMultChanged.Remove(heightToken);
    ForceCameraAspect::MainCamFovChanged.Remove(fovToken);
    ForceCameraAspect::ViewportAspectChanged.Remove(aspectToken);
    ViewTest::TearDown();
  }

  // Called before the frame under test, so that the size checks count that frame's announcements
  // alone.
  void ClearHeard() {
    heights.clear();
    fovs.clear();
    aspects.clear();
  }

  std::vector<float> heights;
  std::vector<float> fovs;
  std::vector<float> aspects;
  int heightToken = 0;
  int fovToken = 0;
  int aspectToken = 0;
};

TEST_F(ViewportAspectTest, ScreensGetBarsFieldOfViewAndHudSizeForTheirAspect) {
  struct Case {
    const char* name;
    int width, height;
    float overscan;
    engine::Rect viewport;
    float aspect;
    float heightMult;
    bool clearCameraOn;
  };
  // Worked by hand: 4:3 is clamped to 1.6, so the picture is 1.3333 / 1.6 = 0.8333 high and
  // 16:9 / 1.6 = 1.1111 times taller in field of view; 2.5 is clamped to 2.3916667, so the
  // picture is 2.3916667 / 2.5 = 0.95667 wide.
  const Case cases[] = {
      {"4:3", 1440, 1080, 0.0f, {0.0f, 0.083333f, 1.0f, 0.833333f}, 1.6f, 1.111111f, true},
      {"16:9", 1920, 1080, 0.0f, {0.0f, 0.0f, 1.0f, 1.0f}, 1.777778f, 1.0f, false},
      {"21:9", 2520, 1080, 0.0f, {0.0f, 0.0f, 1.0f, 1.0f}, 2.333333f, 1.0f, false},
      {"2.5", 2700, 1080, 0.0f, {0.021667f, 0.0f, 0.956667f, 1.0f}, 2.3916667f, 1.0f, true},
      {"16:9 with overscan -0.05", 1920, 1080, -0.05f, {0.025f, 0.025f, 0.95f, 0.95f}, 1.777778f, 1.0f, true},
  };
  // Lets the hub and the forcer start, so that no row is mixed with first-frame work.
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Through a size no row uses, so that every row is a new screen size.
    engine::Screen::SetSize(100, 100);
    // The frame makes the forcer see the in-between size; without it, two SetSize calls in a row
    // would leave only the last one to notice.
    Frames(1);
    // Set while the in-between size still holds and before ClearHeard, so anything announced by
    // the overscan call is not counted against the row.
    forcer->SetOverscanViewport(c.overscan);
    engine::Screen::SetSize(c.width, c.height);
    ClearHeard();
    Frames(1);

    // The picture is centred: at 4:3 the bars are (1 - 0.8333) / 2 = 0.0833 each, and overscan
    // -0.05 leaves 0.95 of each side with margins of 0.025.
    ExpectRect(toolkit->viewportRect, c.viewport, "toolkit settings");
    ExpectRect(sceneCamera->viewport, c.viewport, "scene camera, copied before its cull");
    ExpectRect(hudCamera->viewport, c.viewport, "HUD camera");
    ASSERT_EQ(heights.size(), 1u);
    EXPECT_NEAR(heights[0], c.heightMult, Tolerance);
    EXPECT_NEAR(ForceCameraAspect::CurrentMainCamHeightMult, c.heightMult, Tolerance);
    ASSERT_EQ(fovs.size(), 1u);
    // At 4:3 this is 38 x 1.1111 = 42.2222.
    EXPECT_NEAR(fovs[0], StartFov * c.heightMult, Tolerance);
    EXPECT_NEAR(sceneCamera->fov, StartFov * c.heightMult, Tolerance);
    EXPECT_NEAR(hudCamera->orthoHalfHeight, StartHudSize * c.heightMult, Tolerance);
    // The anchor rises by what the HUD's half height gained, so it stays at the top edge: 8.4 x
    // 1.1111 - 8.4 = 0.9333 at 4:3, and 0 where the multiplier is 1.
    EXPECT_NEAR(anchor->LocalPosition().y, StartHudSize * c.heightMult - StartHudSize, Tolerance);
    // The clear camera is on exactly in the rows whose picture leaves part of the screen
    // uncovered, by bars or by overscan.
    EXPECT_EQ(clearCamera->Enabled(), c.clearCameraOn);
    ASSERT_EQ(aspects.size(), 1u);
    EXPECT_NEAR(aspects[0], c.aspect, Tolerance);
    EXPECT_NEAR(ForceCameraAspect::CurrentViewportAspect, c.aspect, Tolerance);
  }
}

TEST_F(ViewportAspectTest, TheClearCameraStartsOffAndASteadyScreenComputesNothing) {
  EXPECT_FALSE(clearCamera->Enabled()) << "disabled when the forcer is created";
  Frames(1);
  ClearHeard();
  Frames(10);
  EXPECT_TRUE(heights.empty());
  EXPECT_TRUE(aspects.empty());
  engine::Screen::SetSize(1440, 1080);
  Frames(1);
  EXPECT_EQ(heights.size(), 1u);
  EXPECT_EQ(aspects.size(), 1u);
  EXPECT_TRUE(clearCamera->Enabled());
}

TEST_F(ViewportAspectTest, TheHubsOverscanBeforeTheForcersFirstFrameKeepsTheStartingValues) {
  // The hub starts before the forcer and applies the stored overscan through it.
  Frames(1);
  // The multiplier is 1 at 16:9, so the recorded starting values and the live ones must agree. A
  // computation made before the starting values were taken would show here as another number.
  EXPECT_FLOAT_EQ(forcer->initialFov, StartFov);
  EXPECT_FLOAT_EQ(forcer->initialHudCamSize, StartHudSize);
  EXPECT_FLOAT_EQ(toolkit->fieldOfView, StartFov);
  EXPECT_FLOAT_EQ(hudCamera->orthoHalfHeight, StartHudSize);
}

TEST_F(ViewportAspectTest, AScreenWithoutWidthOrHeightLeavesTheViewportAsItWas) {
  // Starts from 4:3 because its results differ from the full 16:9 picture; a reset to defaults
  // could not pass for "unchanged".
  engine::Screen::SetSize(1440, 1080);
  Frames(1);
  const engine::Rect before = toolkit->viewportRect;
  for (const auto& [w, h] : {std::pair{0, 1080}, std::pair{1920, 0}}) {
    SCOPED_TRACE(w);
    engine::Screen::SetSize(w, h);
    Frames(1);
    ExpectRect(toolkit->viewportRect, before, "unchanged");
    EXPECT_NEAR(ForceCameraAspect::CurrentViewportAspect, 1.6f, Tolerance);
    EXPECT_NEAR(hudCamera->orthoHalfHeight, StartHudSize * 1.111111f, Tolerance);
    EXPECT_NEAR(sceneCamera->fov, StartFov * 1.111111f, Tolerance);
  }
}

TEST_F(ViewportAspectTest, BothOffsetsAddToTheFieldOfViewBeforeTheMultiplier) {
  engine::Screen::SetSize(1440, 1080);
  Frames(1);
  // With a transition time of 0 the offset applies inside the call, so the checks below need no
  // frame.
  forcer->SetFovOffset(3.0f, 0.0f, engine::Curve::Linear());
  forcer->SetExtraFovOffset(2.0f);
  // (38 + 3 + 2) x 16:9 / 1.6.
  EXPECT_NEAR(toolkit->fieldOfView, 47.777778f, Tolerance);
  // Adding the offsets after the multiplier would give 42.2222 + 5 = 47.2222 instead.
  EXPECT_NEAR(ForceCameraAspect::CurrentMainCamFov, 47.777778f, Tolerance);
  EXPECT_FALSE(forcer->fovTransitionRoutine) << "no transition time: no routine";
}

TEST_F(ViewportAspectTest, AnOffsetTransitionFollowsItsCurveAndAboutTheSameOffsetStopsIt) {
  Frames(1, 0.125);
  forcer->SetFovOffset(10.0f, 1.0f, engine::Curve::Linear());
  EXPECT_FLOAT_EQ(forcer->fovOffset, 0.0f) << "the first step is at the curve's start";
  // Four steps of 0.125 make exactly 0.5 s of the 1 s transition, so 10 x 0.5 = 5.
  Frames(4, 0.125);
  EXPECT_NEAR(forcer->fovOffset, 5.0f, Tolerance) << "half way in time, half way on a straight curve";
  EXPECT_NEAR(toolkit->fieldOfView, StartFov + 5.0f, Tolerance);

  const float reached = forcer->fovOffset;
  // The target differs from the current offset only by float rounding. It must count as the same
  // offset and stop the running transition, not start a new one.
  forcer->SetFovOffset(reached * (1.0f + 1e-7f), 1.0f, engine::Curve::Linear());
  EXPECT_FALSE(forcer->fovTransitionRoutine);
  // Eight steps are the full second, enough for a transition still running to reach 10.
  Frames(8, 0.125);
  EXPECT_FLOAT_EQ(forcer->fovOffset, reached) << "stopped where the transition had brought it";

  // A curve past 1 is clamped, and the end lands exactly on the target.
  engine::Curve overshoot({{0.0f, 0.0f, 0.0f, 0.0f}, {0.25f, 2.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f, 0.0f}});
  forcer->SetFovOffset(-4.0f, 0.5f, overshoot);
  // At 0.25 s of 0.5 s the curve already gives 2. Unclamped, going from 5 to -4 would land on 5 +
  // 2 x (-9) = -13.
  Frames(2, 0.125);
  EXPECT_NEAR(forcer->fovOffset, -4.0f, Tolerance) << "clamped to the target at k = 1";
  Frames(3, 0.125);
  EXPECT_FLOAT_EQ(forcer->fovOffset, -4.0f);
  EXPECT_FALSE(forcer->fovTransitionRoutine) << "forgotten at its end";
  EXPECT_NEAR(sceneCamera->fov, StartFov - 4.0f, Tolerance);
}

TEST_F(ViewportAspectTest, TheActionSetsTheHubsOffsetAndFinishes) {
  Frames(1, 0.125);
  engine::SceneObject& owner = engine::SceneObject::Create("Cutscene_Zoom");
  engine::Machine& machine = owner.AddComponent<engine::Machine>();
  machine.AddState("Idle").AddTransition("ZOOM", "Zoom");
  auto& action = machine.AddState("Zoom").Add<SetMainCameraFovOffset>();
  // Reset comes before the assignments, as it puts the fields back to their defaults.
  action.Reset();
  EXPECT_EQ(action.TransitionCurve.Value(), engine::Curve::Linear()) << "reset to the straight line";
  action.FovOffset = engine::FloatParam(6.0f);
  action.TransitionTime = engine::FloatParam(0.5f);
  Frames(1, 0.125);
  machine.SendEvent("ZOOM");
  // The action only starts the transition and finishes at once; the offset goes on moving in the
  // forcer.
  EXPECT_TRUE(action.finished);
  Frames(2, 0.125);
  EXPECT_NEAR(forcer->fovOffset, 3.0f, Tolerance);
  Frames(3, 0.125);
  EXPECT_FLOAT_EQ(forcer->fovOffset, 6.0f);
}

TEST_F(ViewportAspectTest, TheLiteForcerShapesItsOwnCameraOnlyAndFollowsTheScreen) {
  engine::Screen::SetSize(1440, 1080);
  engine::SceneObject& object = engine::SceneObject::Create("CinematicCamera");
  auto& camera = object.AddComponent<engine::Camera>();
  auto& lite = object.AddComponent<ForceCameraAspectLite>();
  lite.sceneCamera = engine::Ref<engine::Camera>(&camera);
  lite.scaleAdjust = -0.1f;
  Frames(1);
  ClearHeard();
  // The adjustment gives 1 - 0.1 = 0.9 of the clamped picture: 0.9 wide and 0.8333 x 0.9 = 0.75
  // high, centred.
  ExpectRect(camera.viewport, {0.05f, 0.125f, 0.9f, 0.75f}, "4:3 at 0.9");
  engine::Screen::SetSize(2700, 1080);
  Frames(1);
  // 0.9 / (2.5 / 2.3916667) wide.
  ExpectRect(camera.viewport, {0.0695f, 0.05f, 0.861f, 0.9f}, "2.5 at 0.9");
  // The flag holds for the frame in which the viewport changed and is dropped in the next one.
  EXPECT_TRUE(lite.viewportChanged);
  Frames(1);
  EXPECT_FALSE(lite.viewportChanged);
  EXPECT_EQ(heights.size(), 1u) << "only the hub's forcer announces";
}

}  // namespace
