/*
 * Runs the cinematic player in a small live world and checks what it leaves behind in the game
 * manager, the fade machine, the screen and the frame rate. The fixture builds cameras and
 * event-recording machines; each test then makes a cinematic on a fresh quad, advances frames of a
 * fixed length and reads the result. Make fills the fields in while the object is inactive, since
 * activation starts the cinematic, and RunToFinish steps frames until didFinish is set. Tests with
 * a table run their cases in one world, so each case deactivates or destroys its cinematic and
 * resets what the next one reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Destroy.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDraw.h"
#include "engine/scene/Scenes.h"
#include "engine/video/MoviePlayer.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "presentation/CinematicPlayer.h"
#include "presentation/ForceCameraAspect.h"
#include "presentation/GameCameras.h"
#include "ui/menus/UIManager.h"
#include "tests/cinematics/CinematicFixture.h"
#include "tests/flow/SceneEntryFixture.h"

namespace {

using engine::LogLevel;
using GlobalEnums::GameState;
using GlobalEnums::SkipPromptMode;
using Tolvane::Cinematics::CinematicVideoReference;
using VideoType = CinematicPlayer::VideoType;

// Each name is used twice in a watcher: as the event it reacts to and as the state that event
// leads to. Only these events have transitions, so a test can ask only about names in this list.
const std::vector<std::string> kWatchedEvents = {"FADE SCENE IN", "FADE SCENE IN SLOWLY", "JUST FADE", "START FADE",
                                                 "CINEMATIC END"};

// A machine whose state is named after the last watched event it received ("Idle" before any).
engine::Machine& Watcher(const std::string& name) {
  engine::Machine& machine = engine::SceneObject::Create(name).AddComponent<engine::Machine>();
  std::string transitions;
  // Joins one entry per event with commas, for example {"event": "JUST FADE", "to": "JUST FADE"}.
  // The empty check keeps a comma from leading the list, which would not be valid JSON.
  for (const std::string& event : kWatchedEvents) {
    transitions += (transitions.empty() ? "" : ", ") + std::string(R"({"event": ")") + event + R"(", "to": ")" + event +
                   R"("})";
  }
  // Idle and every event state carry the same full transition list, so the machine can go from
  // whichever event came last to the next one, and a repeated event leads back to the same name.
  std::string states = R"({"name": "Idle", "transitions": [)" + transitions + "]}";
  for (const std::string& event : kWatchedEvents) {
    states += R"(, {"name": ")" + event + R"(", "transitions": [)" + transitions + "]}";
  }
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
  // function returns a reference. A failed load is recorded and the test goes on.
  EXPECT_TRUE(machine.LoadFromJson(R"({"name": ")" + name + R"(", "startState": "Idle", "states": [)" + states + "]}"));
  return machine;
}

// A room with the game manager, a camera hub whose fade machine and a second machine record
// the events they hear, a perspective main camera and an orthographic HUD camera.
class CinematicPlayerTest : public flowtest::SceneEntryTest, protected cinematictest::CinematicParts {
 protected:
  // Faster than the videos' 30 frames a second: a player that keeps every frame (no skip on
  // drop) falls behind the clock on slower frames.
  static constexpr double Step = 0.02;

  void SetUp() override {
    SceneEntryTest::SetUp();
    UseStreamingFolder(PersistentFolder());
    // The next scenes are not registered: their loads fail with an error and the room stays,
    // so that each case of a table starts where the last one left off.
    engine::SceneObject& hubObject = engine::SceneObject::Create("_GameCameras");
    // The hub stays inactive until its cameras, fade machine and manager are assigned, so nothing
    // it runs on activation meets half-filled references. The frame at the end of SetUp then lets
    // the new objects settle before a test begins.
    hubObject.SetActive(false);
    hub = &hubObject.AddComponent<GameCameras>();
    engine::SceneObject& mainObject = engine::SceneObject::Create("Camera_Main");
    mainObject.tag = "MainCamera";
    // This camera is 38 units from the plane z = 0 in which the quads lie. With the 38 degree
    // field of view set below, the view there is 2 * 38 * tan(19 degrees), about 26.17 units high,
    // which the quad fitting test relies on.
    mainObject.Transform().SetPosition({20.0f, 10.0f, -38.0f});
    mainCamera = &mainObject.AddComponent<engine::Camera>();
    mainCamera->fov = 38.0f;
    engine::SceneObject& hudObject = engine::SceneObject::Create("HudCamera");
    hudObject.Transform().SetPosition({3.0f, 4.0f, -20.0f});
    hudCamera = &hudObject.AddComponent<engine::Camera>();
    hudCamera->ortho = true;
    // Half of the view's height: the whole view is 16.8 units high, at whatever distance, because
    // the camera is orthographic.
    hudCamera->orthoHalfHeight = 8.4f;
    fade = &Watcher("Camera Fade");
    watcher = &Watcher("Watcher");
    hub->mainCamera = engine::Ref<engine::Camera>(mainCamera);
    hub->hudCamera = engine::Ref<engine::Camera>(hudCamera);
    hub->cameraFadeFSM = engine::Ref<engine::Machine>(fade);
    hub->init = true;
    hub->gm = engine::Ref<GameManager>(manager);
    hubObject.SetActive(true);
    Frames(1);
  }

  void TearDown() override {
    // The screen size is static state, so the 1920 x 1200 that some tests set would otherwise
    // carry over into the next test.
    engine::Screen::SetSize(1920, 1080);
    SceneEntryTest::TearDown();
  }

  // A cinematic of `type` on a quad; `configure` sets its fields before it starts.
  CinematicPlayer& Make(VideoType type, CinematicVideoReference& reference,
                        const std::function<void(CinematicPlayer&)>& configure = {}) {
    // The object is switched off before the component is added, so that `configure` and the
    // assignments come before the first activation. Each call makes a new quad and points `quad`
    // at it; a test that needs an earlier one must keep its own pointer.
    engine::MeshDraw& made = Quad("Cinematic Quad");
    quad = &made;
    engine::SceneObject& object = made.Object();
    object.SetActive(false);
    CinematicPlayer& cinematic = object.AddComponent<CinematicPlayer>();
    cinematic.videoType = type;
    cinematic.videoClip = &reference;
    if (configure) configure(cinematic);
    object.SetActive(true);
    return cinematic;
  }

  // The length and rate are handed both to the reference and to the embedded clip, so the two
  // agree until a test overwrites the reference's file fields. Such an override has to come before
  // Make, which starts the cinematic.
  CinematicVideoReference& Video(const std::string& name, double length, double fps = 30.0) {
    CinematicVideoReference& reference = Reference(name, float(length), float(fps));
    reference.embeddedVideoClip = &Clip(length, fps);
    return reference;
  }

  // Frames of `Step` until the cinematic finishes; the video time before and at the finishing
  // frame (the component outlives the finish for full-screen types). False after `limit` frames.
  bool RunToFinish(CinematicPlayer& cinematic, int limit, double* timeBefore = nullptr, double* timeAt = nullptr) {
    for (int frame = 0; frame < limit; ++frame) {
      // Taken before the frame, because the finish may clear the player's own reference to the
      // component. The time before the frame is read here too, as it cannot be recovered
      // afterwards.
      const engine::MoviePlayer* component = cinematic.videoPlayer.Get();
      const double before = component != nullptr ? component->Time() : 0.0;
      Frames(1, Step);
      // Looked at only after a frame has run, so a cinematic that had already finished still costs
      // one frame before true is returned.
      if (cinematic.didFinish) {
        if (timeBefore != nullptr) *timeBefore = before;
        // The plain pointer is read only if the player still refers to a component; after a finish
        // that removed it the pointer would dangle. In that case the time is reported as -1.
        if (timeAt != nullptr) *timeAt = component != nullptr && cinematic.videoPlayer ? component->Time() : -1.0;
        return true;
      }
    }
    return false;
  }

  // Gives only the last watched event; earlier ones are lost, so a test has to look before the
  // next event arrives.
  static std::string Heard(const engine::Machine& machine) { return std::string(machine.ActiveStateName()); }

  // Plain pointers that the fixture never deletes. SetUp sets the first five, and `quad` is null
  // until the first Make.
  GameCameras* hub = nullptr;
  engine::Camera* mainCamera = nullptr;
  engine::Camera* hudCamera = nullptr;
  engine::Machine* fade = nullptr;
  engine::Machine* watcher = nullptr;
  engine::MeshDraw* quad = nullptr;
};

TEST_F(CinematicPlayerTest, TheEarlyEndComesAtTheLengthLessItsTimeAfterTheCooldown) {
  struct Case {
    double length;
    float earlyEndTime;
    double endsAt;  // video time of the finish
  };
  // The 60 s video ends at 60 - 1.5 = 58.5 s. For the 3 s one, 3 - 2.5 = 0.5 s falls inside the 2
  // s cooldown, so the end moves back to 2.0 s.
  for (const Case& c : {Case{60.0, 1.5f, 58.5}, Case{3.0, 2.5f, 2.0}}) {
    SCOPED_TRACE(c.length);
    CinematicPlayer& cinematic =
        Make(VideoType::EndingA, Video("Ending", c.length), [&](CinematicPlayer& p) { p.earlyEndTime = c.earlyEndTime; });
    // The check reads the time the video had at the start of the finishing frame.
    double seen = 0;
    // The limit is the video's length in frames plus 40 spare ones for the start: 3040 frames for
    // the 60 s video and 190 for the 3 s one.
    ASSERT_TRUE(RunToFinish(cinematic, int(c.length / Step) + 40, &seen));
    EXPECT_GE(seen, c.endsAt - 1e-6);
    // The long video has its cooldown far behind it when the stop time comes, so one frame of
    // slack is enough. The short one gets 0.25 s, because its end depends on when playback was
    // first noticed.
    if (c.length > 10) {
      EXPECT_LE(seen, c.endsAt + Step + 1e-6) << "in the first frame at its stop time";
    } else {
      EXPECT_LE(seen, c.endsAt + 0.25) << "held back by the 2 s cooldown, counted from the first sight of playback";
    }
    EXPECT_TRUE(cinematic.loadingLevel);
    EXPECT_EQ(manager->nextSceneName, "End_Credits");
    cinematic.Object().SetActive(false);
  }
}

TEST_F(CinematicPlayerTest, TheConditionalEndAppliesOnlyWhileItsBoolHasTheTarget) {
  struct Case {
    const char* condition;
    bool value;
    double endsAt;
  };
  // An empty or blank condition lets the end at 30 s apply without looking at the data. With a
  // named bool it applies only while the bool equals the target, here false; when hasDreamNail is
  // true the video runs to its full 40 s.
  for (const Case& c : {Case{"", false, 30.0}, Case{"  ", false, 30.0}, Case{"hasDreamNail", false, 30.0},
                        Case{"hasDreamNail", true, 40.0}}) {
    SCOPED_TRACE(std::string("'") + c.condition + "' " + (c.value ? "true" : "false"));
    data->hasDreamNail = c.value;
    CinematicPlayer& cinematic = Make(VideoType::EndingB, Video("Ending", 40.0), [&](CinematicPlayer& p) {
      p.endAtTime = 30.0f;
      p.endAtTimeCondition = c.condition;
      p.endAtTimeConditionTarget = false;
    });
    double at = 0;
    // 2500 frames of 0.02 s are 50 s, enough for the full 40 s video. The time at the finishing
    // frame is wanted here, not the one before it, hence the null in between.
    ASSERT_TRUE(RunToFinish(cinematic, 2500, nullptr, &at));
    EXPECT_GE(at, c.endsAt - 1e-6);
    // The end time is looked at every tenth frame, so the finish may come up to 10 * 0.02 = 0.2 s
    // late, at 30.2 s instead of 30.
    EXPECT_LE(at, c.endsAt + 10 * Step + 1e-6) << "seen by the ten-frame check";
    cinematic.Object().SetActive(false);
  }
}

TEST_F(CinematicPlayerTest, ALoopingInGameVideoEndsOnlyWhenStoppedAndHandsBackToPlay) {
  CinematicPlayer& cinematic = Make(VideoType::InGameVideo, Video("Clip", 3.0), [](CinematicPlayer& p) {
    p.loopVideo = true;
    p.prePlayFrames = 5;
    p.fadeOutSpeed = CinematicPlayer::FadeOutSpeed::NORMAL;
  });
  engine::SceneObject& blankerObject = engine::SceneObject::Create("Blanker");
  // Assigned after Make has activated the cinematic but before its first frame, which is early
  // enough for the fade-out to find it.
  cinematic.selfBlanker = &blankerObject.AddComponent<engine::MeshDraw>();
  cinematic.selfBlanker->SetSharedMaterial(material);
  EXPECT_FALSE(quad->Enabled()) << "an in-game video hides its quad at creation";
  Frames(1, Step);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Creating new CinematicVideoPlayer for in game video"));
  EXPECT_EQ(manager->gameState, GameState::CUTSCENE);
  bool shownEarly = false;
  // Samples the quad before each frame, so a quad shown even one frame too early is caught. The
  // bound on the frame count ends the loop if the video never reaches its fifth frame.
  while (cinematic.videoPlayer && cinematic.videoPlayer->Frame() < 5 && engine::Time::FrameCount() < 200) {
    shownEarly = shownEarly || quad->Enabled();
    Frames(1, Step);
  }
  EXPECT_FALSE(shownEarly) << "hidden until the fifth frame";
  EXPECT_TRUE(quad->Enabled());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Starting cinematic video player in game video."));

  // 200 frames of 0.02 s are 4 s, so the 3 s video has passed its end and started over without
  // finishing.
  EXPECT_FALSE(RunToFinish(cinematic, 200)) << "10 s of a 3 s loop";
  EXPECT_TRUE(cinematic.isPlaying);
  cinematic.TriggerStopVideo();
  // Five frames are 0.1 s, which lands inside the fade-out: the volume has left 1 but has not yet
  // reached 0. A much longer wait here would miss the fade.
  Frames(5, Step);
  EXPECT_TRUE(cinematic.selfBlanker->Enabled());
  EXPECT_GT(source->volume, 0.0f);
  EXPECT_LT(source->volume, 1.0f) << "the sound fades with the blanker";
  ASSERT_TRUE(RunToFinish(cinematic, 60));
  EXPECT_EQ(cinematic.cinematicVideoPlayer, nullptr) << "disposed";
  EXPECT_FALSE(quad->Enabled());
  EXPECT_FALSE(cinematic.selfBlanker->Enabled());
  EXPECT_FALSE(cinematic.videoTriggered);
  EXPECT_EQ(manager->gameState, GameState::PLAYING);
  EXPECT_EQ(Heard(*watcher), "CINEMATIC END");
  EXPECT_FALSE(cinematic.loadingLevel);

  // Triggered again: a fresh player.
  cinematic.TriggerStartVideo();
  Frames(2, Step);
  EXPECT_NE(cinematic.cinematicVideoPlayer, nullptr);
  EXPECT_FALSE(cinematic.didFinish);
}

TEST_F(CinematicPlayerTest, StopVideoIsIgnoredByFullScreenTypesAndTheirSkipFadesThenEnds) {
  CinematicPlayer& cinematic = Make(VideoType::EndingC, Video("Ending", 20.0), [](CinematicPlayer& p) {
    p.fadeInSpeed = CinematicPlayer::FadeInSpeed::SLOW;
    p.delayBeforeFadeIn = 0.5f;
  });
  // 20 frames are 0.4 s, short of the 0.5 s delay; the 10 after them bring the total to 0.6 s,
  // past it.
  Frames(20, Step);
  EXPECT_EQ(Heard(*fade), "Idle") << "not before the delay";
  Frames(10, Step);
  EXPECT_EQ(Heard(*fade), "FADE SCENE IN SLOWLY");
  cinematic.TriggerStopVideo();
  // Had the stop request been taken, these 40 frames, 0.8 s, would have ended the cinematic.
  EXPECT_FALSE(RunToFinish(cinematic, 40));
  EXPECT_TRUE(cinematic.cinematicVideoPlayer->IsPlaying());

  // The event is checked with no frame in between, so the skip has to send it before its first
  // wait. It is read from the second machine, which is not the hub's fade machine, to show that it
  // goes to others as well.
  manager->StartRoutine(cinematic.Skip());
  EXPECT_EQ(Heard(*watcher), "JUST FADE") << "broadcast";
  // 8 frames are 0.16 s, still within the fade, so the picture must go on playing underneath it.
  Frames(8, Step);
  EXPECT_TRUE(cinematic.cinematicVideoPlayer->IsPlaying()) << "during the 0.5 s fade";
  ASSERT_TRUE(RunToFinish(cinematic, 60));
  EXPECT_EQ(manager->nextSceneName, "End_Credits");
}

TEST_F(CinematicPlayerTest, A16By10ScreenInScaleModeMatchesTheVideoAndGetsItsModeBack) {
  engine::Screen::SetSize(1920, 1200);
  Platform* platform = Platform::Current();
  ASSERT_NE(platform, nullptr);
  platform->ResolutionMode(Platform::ResolutionModes::Scale);
  CinematicPlayer& cinematic = Make(VideoType::InGameVideo, Video("Clip", 6.0, 24.0));
  Frames(3, Step);
  // The height becomes the video's 1080 and the width keeps the screen's 16:10 shape: 1080 * 1920
  // / 1200 = 1728.
  EXPECT_EQ(engine::Screen::Width(), 1728);
  EXPECT_EQ(engine::Screen::Height(), 1080);
  EXPECT_TRUE(engine::Screen::FullScreen());
  EXPECT_EQ(platform->ResolutionMode(), Platform::ResolutionModes::Native);
  EXPECT_EQ(cinematic.previousResMode, Platform::ResolutionModes::Scale);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 24);
  EXPECT_TRUE(cinematic.appliedVsync);

  // 400 frames are 8 s, enough for the 6 s video. Finishing must undo the mode and the frame rate,
  // as both outlive the cinematic.
  ASSERT_TRUE(RunToFinish(cinematic, 400));
  EXPECT_EQ(platform->ResolutionMode(), Platform::ResolutionModes::Scale);
  EXPECT_EQ(cinematic.previousResMode, Platform::ResolutionModes::Native);
  EXPECT_FALSE(cinematic.appliedVsync);
  EXPECT_NE(engine::Time::TargetFrameRate(), 24);
}

TEST_F(CinematicPlayerTest, AFileRateOrHeightOutOfRangeLeavesWhatItWouldSetAsItWas) {
  Platform* platform = Platform::Current();
  ASSERT_NE(platform, nullptr);
  // Marks a column whose setting must not change. No row expects -1 as a real rate or height, so
  // the two meanings cannot be confused.
  const int kept = -1;
  struct Row {
    const char* name;
    float fileRate;
    int fileHeight;
    int rate;    // the target frame rate afterwards, or kept
    int height;  // the screen height afterwards, or kept
  };
  // The rate and the height are judged separately: a rate of 0, -30 or 5000 is ignored while the
  // height of 1080 still applies, and a height of 20000 is ignored while the rate of 24 still
  // applies.
  for (const Row& row : {Row{"neither", std::nanf(""), 0, kept, kept}, Row{"rate 0", 0.0f, 1080, kept, 1080},
                         Row{"rate -30", -30.0f, 1080, kept, 1080}, Row{"rate 5000", 5000.0f, 1080, kept, 1080},
                         Row{"height 20000", 24.0f, 20000, 24, kept}}) {
    SCOPED_TRACE(row.name);
    engine::Screen::SetSize(1920, 1200);
    platform->ResolutionMode(Platform::ResolutionModes::Scale);
    // Goes back to the platform's own rate before the baseline is read, so a rate left by the row
    // before cannot pass for an untouched one.
    platform->RestoreFrameRate();
    const int rate = engine::Time::TargetFrameRate();
    CinematicVideoReference& reference = Video("Clip", 6.0);
    reference.videoFileFrameRate = row.fileRate;
    reference.videoFileHeight = row.fileHeight;
    CinematicPlayer& cinematic = Make(VideoType::InGameVideo, reference);
    Frames(3, Step);
    EXPECT_EQ(engine::Time::TargetFrameRate(), row.rate == kept ? rate : row.rate);
    EXPECT_EQ(cinematic.appliedVsync, row.rate != kept);
    EXPECT_EQ(engine::Screen::Height(), row.height == kept ? 1200 : row.height);
    // Without a usable height the whole resolution change is left out, so the width and the
    // platform's mode stay too.
    if (row.height == kept) {
      EXPECT_EQ(engine::Screen::Width(), 1920);
      EXPECT_EQ(platform->ResolutionMode(), Platform::ResolutionModes::Scale);
    }
    engine::DestroyNow(cinematic.Object());
  }
}

TEST_F(CinematicPlayerTest, TheQuadIsFittedToItsCamera) {
  struct Case {
    const char* name;
    int layer;
    bool videoAspect;
    engine::Vec3 position;
    float height;  // of the view at the quad
    float aspect;
  };
  // The factor 0.017453292 turns degrees into radians, and the division by 2 takes half the field
  // of view. This is the height of the main camera's view at the quad, about 26.17.
  const float perspective = 2.0f * 38.0f * std::tan(38.0f * 0.017453292f / 2.0f);
  // The file is 1440 x 1080 in all three cases, yet its 4:3 shape counts only with useVideoAspect;
  // the first two are fitted to 16:9.
  for (const Case& c : {Case{"UI layer: the HUD camera", 5, false, {3.0f, 4.0f, 0.0f}, 16.8f, 1.7777778f},
                        Case{"other layers: the main camera", 0, false, {20.0f, 10.0f, 0.0f}, perspective, 1.7777778f},
                        Case{"a 1440 x 1080 file fitted 4:3", 0, true, {20.0f, 10.0f, 0.0f}, perspective, 4.0f / 3.0f}}) {
    SCOPED_TRACE(c.name);
    CinematicVideoReference& reference = Video("Clip", 6.0);
    reference.videoFileWidth = 1440;
    reference.videoFileHeight = 1080;
    CinematicPlayer& cinematic = Make(VideoType::InGameVideo, reference, [&](CinematicPlayer& p) {
      p.autoScaleToHUDCamera = true;
      p.useVideoAspect = c.videoAspect;
      p.Object().SetLayer(c.layer);
    });
    Frames(1, Step);
    const engine::Vec3 at = cinematic.Transform().Position();
    EXPECT_NEAR(at.x, c.position.x, 1e-4f);
    EXPECT_NEAR(at.y, c.position.y, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f) << "its own depth stays";
    const engine::Vec3 scale = cinematic.Transform().LocalScale();
    // The expected values take the quad as 10 units wide and deep at scale 1. For the HUD camera
    // that gives z = 16.8 / 10 = 1.68 and x = 1.68 * 16 / 9, about 2.99; y is not part of the fit.
    EXPECT_NEAR(scale.x, c.height / 10.0f * c.aspect, 1e-3f);
    EXPECT_NEAR(scale.y, 1.0f, 1e-6f);
    EXPECT_NEAR(scale.z, c.height / 10.0f, 1e-3f);
    cinematic.Object().SetActive(false);
  }

  // An aspect change fits again: the HUD camera moved and zoomed.
  CinematicPlayer& cinematic = Make(VideoType::InGameVideo, Video("Clip", 6.0), [](CinematicPlayer& p) {
    p.autoScaleToHUDCamera = true;
    p.Object().SetLayer(5);
  });
  Frames(1, Step);
  hudCamera->Transform().SetPosition({-7.0f, 2.0f, -20.0f});
  hudCamera->orthoHalfHeight = 5.0f;
  // No frame runs between the event and the checks, so the fit has to happen inside the event
  // itself. A half height of 5 gives a view 10 units high and so a scale of 1.
  ForceCameraAspect::ViewportAspectChanged.Raise(1.6f);
  EXPECT_NEAR(cinematic.Transform().Position().x, -7.0f, 1e-4f);
  EXPECT_NEAR(cinematic.Transform().LocalScale().z, 1.0f, 1e-4f);
  // The quad is still on layer 5, but with the HUD camera disabled the fit falls back to the main
  // camera at x = 20.
  hudCamera->SetEnabled(false);
  ForceCameraAspect::ViewportAspectChanged.Raise(1.6f);
  EXPECT_NEAR(cinematic.Transform().Position().x, 20.0f, 1e-4f) << "without the HUD camera: the main one";
}

TEST_F(CinematicPlayerTest, EachTypeFinishesIntoItsNextScene) {
  struct Case {
    VideoType type;
    bool bossRush;
    const char* scene;
    const char* fadeHeard;  // stag travel: its own fade-out, 2.6 s after the fade-in
  };
  data->nextScene = "Ruins2_08";
  UIManager& menus = engine::SceneObject::Create("UIManager").AddComponent<UIManager>();
  // Most types have a fixed next scene. Stag travel takes it from the player data set above, and
  // boss rush changes it for EndingCV.
  for (const Case& c : {Case{VideoType::OpeningCutscene, false, "Tutorial_01", "JUST FADE"},
                        Case{VideoType::OpeningPrologue, false, "Intro_Cutscene", "JUST FADE"},
                        Case{VideoType::EndingA, false, "End_Credits", "JUST FADE"},
                        Case{VideoType::EndingB, false, "End_Credits", "JUST FADE"},
                        Case{VideoType::EndingC, false, "End_Credits", "JUST FADE"},
                        Case{VideoType::EndingCV, false, "End_Credits", "JUST FADE"},
                        Case{VideoType::EndingCV, true, "CV_End_Sequence", "JUST FADE"},
                        Case{VideoType::StagTravel, false, "Ruins2_08", "JUST FADE"}}) {
    SCOPED_TRACE(c.scene);
    data->bossRushMode = c.bossRush;
    data->disablePause = false;
    menus.uiState = GlobalEnums::UIState::CUTSCENE;
    // Several cases in a row expect End_Credits, so a name left by the case before would hide a
    // finish that sets nothing.
    manager->nextSceneName.clear();
    manager->targetScene.clear();
    // Moves the fade machine out of the JUST FADE state left by the case before, so that the event
    // has to be heard anew.
    fade->SendEvent("FADE SCENE IN");
    CinematicPlayer& cinematic =
        Make(c.type, Video("Clip", 3.0), [](CinematicPlayer& p) { p.fadeInSpeed = CinematicPlayer::FadeInSpeed::NONE; });
    ASSERT_TRUE(RunToFinish(cinematic, 200));
    EXPECT_TRUE(cinematic.loadingLevel);
    EXPECT_FALSE(cinematic.videoTriggered);
    EXPECT_EQ(Heard(*fade), c.fadeHeard);
    EXPECT_EQ(menus.uiState, GlobalEnums::UIState::INACTIVE);
    // Stag travel enters its scene through a gate, so the scene is read from targetScene and not
    // from nextSceneName.
    if (c.type == VideoType::StagTravel) {
      EXPECT_EQ(manager->targetScene, c.scene);
      EXPECT_EQ(manager->entryGateName, "door_stagExit");
      EXPECT_TRUE(data->disablePause) << "set after the fade-in";
    } else {
      EXPECT_EQ(manager->nextSceneName, c.scene);
    }
    cinematic.Object().SetActive(false);
  }
}

TEST_F(CinematicPlayerTest, AVideoThatNeverPlaysFinishesAfterTheBoundedWait) {
  for (const bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped before playback" : "left alone");
    log.Clear();
    manager->nextSceneName.clear();
    // This reference gets no embedded clip and no file is written for it, so there is nothing that
    // could start playing.
    CinematicPlayer& cinematic = Make(VideoType::EndingA, Reference("Nothing"));
    Frames(2, Step);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the missing video, once";
    ASSERT_NE(cinematic.cinematicVideoPlayer, nullptr);
    EXPECT_FALSE(cinematic.cinematicVideoPlayer->IsLoading());
    EXPECT_FALSE(cinematic.cinematicVideoPlayer->IsPlaying());
    Frames(10, Step);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "and nothing more while it waits";
    if (skipped) {
      manager->StartRoutine(cinematic.Skip());
      ASSERT_TRUE(RunToFinish(cinematic, 60)) << "the skip ends the wait";
    } else {
      // The 12 frames above and these 200 make 4.24 s, still inside the 5 s wait; the next 60
      // frames carry it to 5.44 s, past the limit. The skipped case has only 60 frames after the
      // skip and so cannot finish by waiting.
      EXPECT_FALSE(RunToFinish(cinematic, int(4.0 / Step)));
      ASSERT_TRUE(RunToFinish(cinematic, 60));
      EXPECT_TRUE(log.Contains(LogLevel::Warning,
                               "CinematicPlayer: video 'Nothing' did not start playing within 5 seconds; finishing"));
    }
    EXPECT_EQ(manager->nextSceneName, "End_Credits");
    cinematic.Object().SetActive(false);
  }
}

TEST_F(CinematicPlayerTest, ASkipLockedStartHandsItsModeOverOnUnlock) {
  CinematicPlayer& cinematic = Make(VideoType::EndingA, Video("Ending", 10.0), [](CinematicPlayer& p) {
    p.startSkipLocked = true;
    p.skipMode = SkipPromptMode::SKIP_INSTANT;
  });
  Frames(1, Step);
  // While locked, the cinematic's own skipMode is held back and the input handler is told
  // NOT_SKIPPABLE. UnlockSkip passes the held mode on at once, without a frame.
  EXPECT_EQ(InputHandler::Instance->skipMode, SkipPromptMode::NOT_SKIPPABLE);
  cinematic.UnlockSkip();
  EXPECT_EQ(InputHandler::Instance->skipMode, SkipPromptMode::SKIP_INSTANT);
}

}  // namespace

namespace {

TEST_F(CinematicPlayerTest, ASkipOutlivingItsCinematicEndsQuietly) {
  for (const auto speed : {CinematicPlayer::FadeOutSpeed::NORMAL, CinematicPlayer::FadeOutSpeed::NONE}) {
    for (const VideoType type : {VideoType::EndingA, VideoType::InGameVideo}) {
      SCOPED_TRACE(int(type) * 10 + int(speed));
      CinematicPlayer& cinematic =
          Make(type, Video("Clip", 10.0), [&](CinematicPlayer& p) { p.fadeOutSpeed = speed; });
      Frames(15, Step);
      ASSERT_TRUE(cinematic.videoTriggered);
      // The manager runs the routine, so it lives on when the cinematic is destroyed on the next
      // line. It must notice that its cinematic has gone when it resumes.
      manager->StartRoutine(cinematic.Skip());
      engine::Destroy(cinematic.Object());
      // 40 frames are 0.8 s, long enough for a routine waiting out a 0.5 s fade to resume.
      // Reaching the check below without a crash is the larger part of this test.
      Frames(40, Step);
      EXPECT_EQ(engine::World::FindAll<CinematicPlayer>(true).size(), 0u);
    }
  }
}

}  // namespace
