/*
 * Checks two separate kinds of fade. The controller, the manager and a scene's fade request send
 * named events to the hub's fade machine, where each fade event leads to a state of its own name,
 * so the active state tells which event came last. CameraFade needs no machine: it moves an
 * overlay colour towards a target during the GUI passes and draws it as a texture over the screen.
 * Timings are checked by counting frames of 0.02 s up to and past the moment in question.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fsm/Machine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/GuiRecorder.h"
#include "presentation/CameraFade.h"
#include "presentation/RequestFadeSceneIn.h"
#include "tests/presentation/CameraFixture.h"

namespace {

using CameraMode = CameraController::CameraMode;
using GlobalEnums::CameraFadeInType;
using GlobalEnums::CameraFadeType;

// Every fade event the system sends; the machine goes to the state named like the event.
const std::vector<const char*> FadeEvents = {"FADE OUT",      "RESPAWN FADE",  "HAZARD FADE",          "JUST FADE",
                                             "START FADE",    "FADE SCENE IN", "FADE SCENE IN SLOWLY",
                                             "FADE SCENE IN INSTANT"};

// The hub's fade machine is the "CameraFade" machine on the main camera object, as in the game.
class CameraFadesTest : public cameratest::CameraTest {
 protected:
  // The machine is complete and known to the hub before SceneInit begins the scene. No transition
  // leads back to Normal, so a test that still finds Normal knows that no event arrived.
  void SetUp() override {
    CameraTest::SetUp();
    fade = &controller->Object().AddComponent<engine::Machine>();
    fade->SetName("CameraFade");
    fade->AddState("Normal");
    fade->AddState("FadingOut");
    fade->AddState("Black");
    for (const char* event : FadeEvents) {
      fade->AddState(event);
      // A global transition acts from any state, so a test need not care where the machine stands
      // when an event is sent.
      fade->AddGlobalTransition(event, event);
    }
    // Events of the test's own, which put the machine into a chosen state without going through
    // the fade code.
    fade->AddGlobalTransition("GO BLACK", "Black");
    fade->AddGlobalTransition("GO FADING OUT", "FadingOut");
    hub->cameraFadeFSM = engine::Ref<engine::Machine>(fade);
    MakeRoom(100, 40);
    StillHero({40.0f, 20.0f});
    hub->SceneInit();
    Frames(1);
  }

  std::string FadeState() const { return std::string(fade->ActiveStateName()); }

  // Replaced by each SetUp, so a test that rebuilds the fixture has to read it afresh.
  engine::Machine* fade = nullptr;
};

TEST_F(CameraFadesTest, EachFadeOutKindFreezesAndSendsItsEvent) {
  struct Case {
    int type;
    const char* expectedState;
  };
  // 5 and -1 match no known kind: they send no event and leave the machine in Normal, yet the
  // camera still freezes.
  const std::vector<Case> cases = {{0, "FADE OUT"},  {1, "RESPAWN FADE"}, {2, "HAZARD FADE"}, {3, "JUST FADE"},
                                   {4, "START FADE"}, {5, "Normal"},       {-1, "Normal"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    TearDown();
    SetUp();
    // Gives the camera a known mode other than FROZEN, so prevMode shows what the fade-out left.
    controller->SetMode(CameraMode::FOLLOWING);
    controller->FadeOut(static_cast<CameraFadeType>(c.type));
    EXPECT_EQ(controller->mode, CameraMode::FROZEN) << "every fade-out freezes, known kind or not";
    EXPECT_EQ(controller->prevMode, CameraMode::FOLLOWING);
    EXPECT_EQ(FadeState(), c.expectedState);
  }
}

TEST_F(CameraFadesTest, FadeSceneInGoesToTheHubsFadeMachine) {
  controller->FadeSceneIn();
  EXPECT_EQ(FadeState(), "FADE SCENE IN");
  manager->FadeSceneIn();
  EXPECT_EQ(FadeState(), "FADE SCENE IN");
}

TEST_F(CameraFadesTest, TheFailSafeFadesInOnlyAStuckMachine) {
  struct Case {
    const char* stateEvent;
    const char* stuckIn;
    bool expectFadeIn;
  };
  // Black alone counts as stuck. A machine in FadingOut or Normal is left as it is and nothing is
  // logged.
  const std::vector<Case> cases = {
      {"GO BLACK", "Black", true}, {"GO FADING OUT", "FadingOut", false}, {nullptr, "Normal", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stuckIn);
    TearDown();
    SetUp();
    if (c.stateEvent != nullptr) fade->SendEvent(c.stateEvent);
    ASSERT_EQ(FadeState(), c.stuckIn);
    controller->fadeInFailSafeCo = controller->StartRoutine(controller->FadeInFailSafe());
    // 245 frames are 4.9 s and the ten after them make 5.1 s, which brackets the delay without
    // relying on the exact frame.
    Frames(245);
    EXPECT_EQ(FadeState(), c.stuckIn) << "4.9 s in";
    Frames(10);
    EXPECT_EQ(FadeState(), c.expectFadeIn ? std::string("FADE SCENE IN") : std::string(c.stuckIn));
    // The line names the state found before the fade-in was sent, so it says Black although the
    // machine has moved on by then.
    const std::string line = std::string("Failsafe fade in activated. State: ") + c.stuckIn + " Scene: Room_A";
    EXPECT_EQ(log.Contains(line), c.expectFadeIn);
  }
}

TEST_F(CameraFadesTest, AStoppedFailSafeNeverFires) {
  fade->SendEvent("GO BLACK");
  // Ends any fail-safe already running, so the one started next is the only one that could fire.
  controller->StopFailSafe();
  controller->fadeInFailSafeCo = controller->StartRoutine(controller->FadeInFailSafe());
  Frames(100);
  // Stopped after 2 s, well before it is due. The next 4 s bring the total to 6 s, past the moment
  // it would have fired, and Black is the state it would have acted on.
  controller->StopFailSafe();
  Frames(200);
  EXPECT_EQ(FadeState(), "Black");
  EXPECT_FALSE(log.Contains("Failsafe fade in activated. State: Black Scene: Room_A"));
}

TEST_F(CameraFadesTest, ASceneRequestsItsFadeInAfterItsWait) {
  struct Case {
    CameraFadeInType speed;
    float wait;
    int framesBefore;
    const char* expected;
  };
  // Even with no wait the request goes out on the frame after the scene's first.
  const std::vector<Case> cases = {
      {CameraFadeInType::NORMAL, 0.0f, 1, "FADE SCENE IN"},
      {CameraFadeInType::SLOW, 0.0f, 1, "FADE SCENE IN SLOWLY"},
      {CameraFadeInType::INSTANT, 0.0f, 1, "FADE SCENE IN INSTANT"},
      {CameraFadeInType::NORMAL, 0.2f, 10, "FADE SCENE IN"},
      {static_cast<CameraFadeInType>(7), 0.0f, 1, "Normal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TearDown();
    SetUp();
    engine::SceneObject& object = engine::SceneObject::Create("Fader");
    auto& request = object.AddComponent<RequestFadeSceneIn>();
    // The fields are set before the first frame runs, so the request starts with the case's wait
    // and speed.
    request.waitBeforeFade = c.wait;
    request.fadeInSpeed = c.speed;
    // Ten frames are just the 0.2 s wait and the request is still pending; two more let it go out.
    // The unknown speed 7 sends nothing, so its state stays Normal.
    Frames(c.framesBefore);
    EXPECT_EQ(FadeState(), "Normal") << "the first frames only wait";
    Frames(2);
    EXPECT_EQ(FadeState(), c.expected);
  }
}

// A CameraFade on its own object; the screen is 1280 x 720.
class CameraFadeOverlayTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Fixed here because the overlay rectangle expected below is derived from it.
    engine::Screen::SetSize(1280, 720);
    overlay = &engine::SceneObject::Create("Fade").AddComponent<CameraFade>();
  }

  // The overlay items of the last frame's repaint.
  std::vector<engine::GuiItem> Drawn() const { return engine::GuiRecorder::LastRepaint().items; }

  CameraFade* overlay = nullptr;
};

TEST_F(CameraFadeOverlayTest, AClearOverlayDrawsNothingWhateverItsColour) {
  overlay->SetScreenOverlayColor({1.0f, 0.5f, 0.25f, 0.0f});
  // With target and current colour equal, no fade moves the colour while the frames run.
  overlay->targetScreenOverlayColor = overlay->currentScreenOverlayColor;
  Frames(2);
  EXPECT_TRUE(Drawn().empty());
  const engine::Color held = overlay->fadeTexture->GetPixel(0, 0).value_or(engine::Color{});
  EXPECT_NEAR(held.r, 1.0f, 1e-2f) << "the texture holds the colour";
  EXPECT_NEAR(held.g, 0.5f, 1e-2f);
  EXPECT_EQ(held.a, 0.0f);

  overlay->SetScreenOverlayColor({0.0f, 0.0f, 0.0f, 0.5f});
  overlay->targetScreenOverlayColor = overlay->currentScreenOverlayColor;
  Frames(1);
  const std::vector<engine::GuiItem> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  // Starts at -10 on both axes and is ten larger than the screen: 1280 + 10 and 720 + 10.
  EXPECT_EQ(drawn[0].rect, (engine::Rect{-10.0f, -10.0f, 1290.0f, 730.0f}));
  EXPECT_EQ(drawn[0].depth, -1000);
  EXPECT_EQ(drawn[0].style.background, overlay->fadeTexture);
  EXPECT_NEAR(overlay->fadeTexture->GetPixel(0, 0).value_or(engine::Color{}).a, 0.5f, 1e-2f);
}

TEST_F(CameraFadeOverlayTest, AFadeEndsExactlyOnItsTargetOverTheTwoGuiPasses) {
  overlay->FadeToBlack(0.1f);
  std::vector<float> alphas;
  for (int frame = 0; frame < 8; ++frame) {
    Frames(1);
    alphas.push_back(overlay->currentScreenOverlayColor.a);
  }
  // 0.02 s frames, two passes each: a fifth of the way per frame, there after 0.1 s.
  for (int frame = 0; frame < 4; ++frame) EXPECT_NEAR(alphas[frame], 0.2f * static_cast<float>(frame + 1), 1e-4f);
  // Compared for exact equality: the fade has to land on its target and stay there, with
  // deltaColor back at zero so that later frames add nothing.
  for (int frame = 4; frame < 8; ++frame) EXPECT_EQ(alphas[frame], 1.0f) << "frame " << frame;
  EXPECT_EQ(overlay->deltaColor.a, 0.0f);
  EXPECT_EQ(overlay->fadeTexture->GetPixel(0, 0).value_or(engine::Color{}).a, 1.0f);

  // The fade starts from the current black and takes the same five frames. The sixth gives a
  // repaint of the clear overlay, which must be empty.
  overlay->FadeToTransparent(0.1f);
  Frames(5);
  EXPECT_EQ(overlay->currentScreenOverlayColor.a, 0.0f);
  Frames(1);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(CameraFadeOverlayTest, ANonPositiveDurationSetsTheColourAtOnce) {
  for (const float duration : {0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    // Cleared for each duration, since the 0.75 left by the first would hide a second call that
    // did nothing.
    overlay->SetScreenOverlayColor({0.0f, 0.0f, 0.0f, 0.0f});
    // No frame runs before the check, so the colour has to be set within the call itself.
    overlay->StartFade({0.0f, 0.0f, 0.0f, 0.75f}, duration);
    EXPECT_EQ(overlay->currentScreenOverlayColor.a, 0.75f);
  }
}

TEST_F(CameraFadeOverlayTest, TheStartFadeRunsAfterItsDelay) {
  struct Case {
    CameraFade::FadeTypes type;
    float startDelay;
    float firstAlpha;
    float finalAlpha;
  };
  const std::vector<Case> cases = {
      {CameraFade::FadeTypes::BLACK_TO_CLEAR, 0.0f, 1.0f, 0.0f},
      {CameraFade::FadeTypes::CLEAR_TO_BLACK, 0.0f, 0.0f, 1.0f},
      {CameraFade::FadeTypes::BLACK_TO_CLEAR, 0.3f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TearDown();
    SetUp();
    // Set before the first frame, when the overlay takes up its start fade.
    overlay->fadeOnStart = c.type;
    overlay->startDelay = c.startDelay;
    overlay->fadeTime = 0.2f;
    // The first frame shows the starting colour with no progress yet: opaque for BLACK_TO_CLEAR,
    // also while the 0.3 s delay runs, and clear for CLEAR_TO_BLACK.
    Frames(1);
    EXPECT_EQ(overlay->currentScreenOverlayColor.a, c.firstAlpha);
    // Delay plus fade, counted in frames: (0.3 + 0.2) / 0.02 is about 25. The two extra frames
    // make up for the cast rounding down and leave a margin for the end.
    const int framesToEnd = static_cast<int>((c.startDelay + 0.2f) / 0.02f) + 2;
    Frames(framesToEnd);
    EXPECT_EQ(overlay->currentScreenOverlayColor.a, c.finalAlpha);
  }
}

}  // namespace
