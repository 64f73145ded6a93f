/*
 * Checks sequences that can be skipped: a video part, an animator part, a fade around a child part
 * and a chain of parts. The fixture builds the parts in code, steps the world with Frames and
 * reads back play state, skip flags, fade values and platform settings. A test configures its
 * parts, calls Begin and then advances frames, because several effects, such as a video skip or a
 * chain's move to its next part, land only on a later frame. Video tests count end events in
 * `ended`, which the handlers added by Video() share; chain tests count moves in `transitions`.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Shader.h"
#include "engine/video/MoviePlayer.h"
#include "foundation/CheatManager.h"
#include "presentation/AnimatorSequence.h"
#include "presentation/ChainSequence.h"
#include "presentation/CinematicSequence.h"
#include "presentation/FadeSequence.h"
#include "presentation/ForceCameraAspect.h"
#include "persistence/DesktopPlatform.h"
#include "tests/cinematics/CinematicFixture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;
using Tolvane::Cinematics::CinematicVideoReference;

// One video picture a frame: a player that keeps every picture runs no faster than the frames.
constexpr double Step = 0.1;
// With Step at 0.1 s, a 10 fps clip moves on by 0.1 x 10 = 1 picture per frame, so picture numbers
// can be compared with frame counts.
constexpr double VideoFps = 10.0;

class SkippableSequencesTest : public testsupport::EngineTest, protected cinematictest::CinematicParts {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UseStreamingFolder(PersistentFolder());
    graph = std::make_unique<engine::AnimatorGraph>();
    graph->AddLayer("Base Layer");
    graph->AddState(0, engine::AnimState{"Idle", 0, 1.0f, true, 1.0f, {}});
    // The expected times below rest on these lengths: Loop repeats a 1 s pass, while Once runs for
    // 3 s and stops.
    graph->AddState(0, engine::AnimState{"Loop", 0, 1.0f, true, 1.0f, {}});
    graph->AddState(0, engine::AnimState{"Once", 0, 3.0f, false, 1.0f, {}});
  }

  // Time scale, screen size and the cheat flag are static and outlive a test, so a value left
  // behind would reach the next test in the same process.
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    engine::Screen::SetSize(1920, 1080);
    CheatManager::OverrideReadyWaitFrames = false;
    EngineTest::TearDown();
  }

  // A video part on a quad with a blanker in front; the embedded clip lasts `length` seconds,
  // or there is nothing to play when it is 0.
  CinematicSequence& Video(double length) {
    engine::MeshDraw& quad = Quad("Video Quad");
    engine::SceneObject& object = quad.Object();
    // The object stays inactive until the reference, renderer and blanker are assigned, so the
    // part is never active with half its fields set.
    object.SetActive(false);
    CinematicSequence& video = object.AddComponent<CinematicSequence>();
    CinematicVideoReference& reference = Reference("Opening_Part", float(length), float(VideoFps));
    // With length 0 the reference still exists but has no embedded clip, which gives the "no clip
    // to play" case rather than a missing reference.
    if (length > 0.0) reference.embeddedVideoClip = &Clip(length, VideoFps);
    video.videoReference = &reference;
    video.targetRenderer = &quad;
    engine::SceneObject& cover = engine::SceneObject::Create("Blanker");
    blanker = &cover.AddComponent<engine::MeshDraw>();
    // Each blanker gets a newly made material, so a colour set in one test round cannot show up on
    // another round's blanker.
    blanker->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default")));
    video.blankerRenderer = blanker;
    object.SetActive(true);
    // Every video built in a test adds to the same counter, so a test that builds several has to
    // reset `ended` between rounds.
    video.OnPlaybackEnded.Add([this] { ++ended; });
    return video;
  }

  // An animator part whose state is `state`, on an object of its own.
  AnimatorSequence& Animation(const std::string& name, const std::string& state, float finish = 1.0f) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    auto& animator = object.AddComponent<engine::StateAnimator>();
    // The animator gets a raw pointer; the fixture owns the graph and releases it only when the
    // fixture itself is destroyed, after TearDown.
    animator.SetGraph(graph.get());
    auto& part = object.AddComponent<AnimatorSequence>();
    part.animator = &animator;
    part.animatorStateName = state;
    part.normalizedFinishTime = finish;
    return part;
  }

  std::unique_ptr<engine::AnimatorGraph> graph;
  engine::MeshDraw* blanker = nullptr;
  int ended = 0;
};

// ---- Video parts ----

TEST_F(SkippableSequencesTest, SkippedVideoEndsOnTheNextFrameOnce) {
  CinematicSequence& video = Video(10.0);
  video.Begin();
  // 15 frames are 1.5 s of a 10 s clip, so the end seen below can come only from the skip, not
  // from the clip running out.
  Frames(15, Step);
  ASSERT_TRUE(video.IsPlaying());
  ASSERT_TRUE(video.VideoPlayer()->IsPlaying());
  video.Skip();
  EXPECT_EQ(ended, 0) << "carried out on the next frame";
  EXPECT_TRUE(video.IsPlaying());
  Frames(1, Step);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(video.IsSkipped());
  EXPECT_FALSE(video.IsPlaying());
  Frames(3, Step);
  EXPECT_EQ(video.VideoPlayer(), nullptr) << "the stopped player is disposed";
  // Disabling a part that is still playing also raises the end event, so this checks that one
  // which has already ended does not raise it again.
  video.SetEnabled(false);
  EXPECT_EQ(ended, 1);
}

TEST_F(SkippableSequencesTest, VideoCountsAsPlayingForTenFramesWhenItEndsOrFailsAtOnce) {
  // 0.0 gives a video with no clip; 0.1 gives a clip of a single picture, over after one frame.
  for (const double length : {0.0, 0.1}) {
    ended = 0;
    CinematicSequence& video = Video(length);
    video.Begin();
    // Runs StartupFrames - 1 frames, all of which must still count as playing; the single frame
    // after the loop is the one that ends it.
    for (int frame = 1; frame < CinematicSequence::StartupFrames; ++frame) {
      Frames(1, Step);
      EXPECT_TRUE(video.IsPlaying()) << length << " s, frame " << frame;
    }
    EXPECT_EQ(ended, 0);
    Frames(1, Step);
    EXPECT_FALSE(video.IsPlaying()) << length;
    EXPECT_EQ(ended, 1) << length;
    EXPECT_FALSE(video.targetRenderer->Enabled()) << "the quad is hidden at the end";
    // The next round builds a new video, so this one is switched off first.
    video.Object().SetActive(false);
  }
  // The log covers both rounds, so a single entry also shows that the short clip reported nothing
  // and that the message is not repeated each frame.
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"MoviePlayer 'Video Quad': no clip to play"})
      << "the video without a clip says so once";
}

TEST_F(SkippableSequencesTest, VideoQuadShowsOnceTheBlankFramesHavePassed) {
  CheatManager::OverrideReadyWaitFrames = true;
  CheatManager::ReadyWaitFrames = 5;
  CinematicSequence& video = Video(10.0);
  EXPECT_FALSE(video.targetRenderer->Enabled()) << "hidden until it has played";
  video.Begin();
  // The player component sits on the quad's own object; it is read directly here for its picture
  // number and its notifyFrames flag.
  const engine::MoviePlayer* component = video.targetRenderer->Object().Get<engine::MoviePlayer>();
  ASSERT_NE(component, nullptr);
  int frames = 0;
  // The limit of 30 frames turns a quad that never shows into a failed check instead of an endless
  // loop.
  while (!video.targetRenderer->Enabled() && frames < 30) {
    Frames(1, Step);
    ++frames;
  }
  EXPECT_TRUE(video.targetRenderer->Enabled());
  // The quad may appear on the awaited picture 5 or one picture later, depending on where in the
  // frame the notice arrives.
  EXPECT_GE(component->Frame(), 5);
  EXPECT_LE(component->Frame(), 6);
  EXPECT_FALSE(component->notifyFrames) << "frame notices back as they were";
}

TEST_F(SkippableSequencesTest, OwnersFadeShowsAsBlackBlankerAndVideoVolume) {
  CinematicSequence& video = Video(10.0);
  video.Begin();
  Frames(3, Step);
  video.SetFadeByController(0.25f);
  EXPECT_TRUE(blanker->Enabled());
  const engine::Color colour = blanker->OwnMaterial()->GetColor();
  // The blanker's alpha is the complement of the fade: 1 - 0.25 = 0.75. The volume below takes the
  // fade value itself.
  EXPECT_FLOAT_EQ(colour.a, 0.75f);
  EXPECT_EQ(colour.r + colour.g + colour.b, 0.0f);
  EXPECT_FLOAT_EQ(video.VideoPlayer()->Volume(), 0.25f);
  video.SetFadeByController(1.0f);
  EXPECT_FALSE(blanker->Enabled()) << "fully visible: no blanker";
  EXPECT_FLOAT_EQ(video.VideoPlayer()->Volume(), 1.0f);
}

TEST_F(SkippableSequencesTest, SecondBeginMakesAPlayerButEndsTenFramesLaterWithoutPlaying) {
  CinematicSequence& video = Video(0.5);
  video.Begin();
  int frames = 0;
  // The clip lasts 0.5 s, or 5 frames, but the end may be held back by the start-up frames, so the
  // limit is set well above both.
  while (ended == 0 && frames < 40) {
    Frames(1, Step);
    ++frames;
  }
  ASSERT_EQ(ended, 1);
  EXPECT_TRUE(video.DidPlay);
  video.Begin();
  ASSERT_NE(video.VideoPlayer(), nullptr);
  // The second run has a player that never starts, so only the start-up count keeps the part
  // going, and it ends on frame StartupFrames.
  for (int frame = 1; frame < CinematicSequence::StartupFrames; ++frame) {
    Frames(1, Step);
    EXPECT_FALSE(video.VideoPlayer()->IsPlaying()) << frame;
  }
  Frames(1, Step);
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(video.IsPlaying());
}

// The desktop platform, with the frame-rate calls recorded.
class FrameRatePlatform : public DesktopPlatform {
 public:
  // -1 stands for "never called"; the test puts it back before each case so that a rate from the
  // case before cannot pass for a new one.
  int targetRate = -1;
  int restores = 0;
  void SetTargetFrameRate(int frameRate) override { targetRate = frameRate; }
  bool RestoreFrameRate() override {
    ++restores;
    return true;
  }
};

TEST_F(SkippableSequencesTest, PlaybackSwitchesToTheVideosRateAndSizeAndGivesTheModeBack) {
  FrameRatePlatform& platform = engine::SceneObject::Create("Platform").AddComponent<FrameRatePlatform>();
  platform.BecomeCurrent();
  // Starts from a mode other than Native, so that both the switch to Native and the return to
  // Scale can be seen.
  platform.ResolutionMode(Platform::ResolutionModes::Scale);
  struct Case {
    float fileRate;
    int fileHeight;
    int applied;  // -1: no rate set
    int screenWidth, screenHeight;
  };
  // Halves go to the even neighbour; rates that would mean "unlimited" or that no screen runs
  // at are left alone, and so is the screen for a file taller than any texture.
  for (const Case c :
       {Case{12.5f, 720, 12, 1280, 720}, Case{13.5f, 720, 14, 1280, 720}, Case{0.0f, 720, -1, 1280, 720},
        Case{-30.0f, 720, -1, 1280, 720}, Case{5000.0f, 720, -1, 1280, 720}, Case{24.0f, 20000, 24, 1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << c.fileRate << " fps, " << c.fileHeight << " high");
    platform.targetRate = -1;
    // The case before may have left the screen at 1280 x 720, which would hide a missing switch
    // and break the last case, where the size must stay at 1920 x 1080.
    engine::Screen::SetSize(1920, 1080);
    CinematicSequence& video = Video(10.0);
    // The file's rate and size are written before Begin, since playback picks them up from the
    // reference. Rate and size are judged separately: the last case applies 24 fps yet leaves the
    // screen alone.
    video.VideoReference()->videoFileFrameRate = c.fileRate;
    video.VideoReference()->videoFileWidth = 1280;
    video.VideoReference()->videoFileHeight = c.fileHeight;
    video.Begin();
    Frames(3, Step);
    ASSERT_TRUE(video.DidPlay);
    EXPECT_EQ(platform.targetRate, c.applied);
    EXPECT_EQ(platform.ResolutionMode(), Platform::ResolutionModes::Native);
    EXPECT_EQ(engine::Screen::Width(), c.screenWidth);
    EXPECT_EQ(engine::Screen::Height(), c.screenHeight);
    // Only an increase is checked, so restores made earlier in the case do not matter.
    const int restoresBefore = platform.restores;
    // Disabling in mid-play counts as an end: the event is raised within this call, with no frame
    // in between.
    video.SetEnabled(false);
    EXPECT_EQ(ended, 1);
    EXPECT_GT(platform.restores, restoresBefore);
    EXPECT_EQ(platform.ResolutionMode(), Platform::ResolutionModes::Scale) << "the mode comes back";
    video.Object().SetActive(false);
    ended = 0;
  }
}

TEST_F(SkippableSequencesTest, QuadAndBlankerAreFittedToTheCameraKeepingTheirMirror) {
  engine::SceneObject& cameraObject = engine::SceneObject::Create("Camera_Main");
  cameraObject.tag = "MainCamera";
  cameraObject.Transform().SetPosition({3.0f, 4.0f, -10.0f});
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  camera.ortho = true;
  camera.orthoHalfHeight = 9.0f;
  CinematicSequence& video = Video(10.0);
  engine::Transform& quad = video.targetRenderer->Transform();
  quad.SetPosition({0.0f, 0.0f, 2.0f});
  quad.SetLocalScale({-1.0f, 1.0f, 1.0f});
  video.Begin();
  // x and y come from the camera, while the quad keeps its own depth of 2.
  EXPECT_EQ(quad.Position(), engine::Vec3(3.0f, 4.0f, 2.0f));
  // The fitted size is a fifth of the camera's half height: 9 / 5 = 1.8. It goes to z directly and
  // to x times QuadAspect; x keeps its negative sign, so the picture stays mirrored, and y is left
  // alone.
  EXPECT_NEAR(quad.LocalScale().x, -1.8f * CinematicSequence::QuadAspect, 1e-4f);
  EXPECT_FLOAT_EQ(quad.LocalScale().y, 1.0f);
  EXPECT_FLOAT_EQ(quad.LocalScale().z, 1.8f);
  EXPECT_EQ(blanker->Transform().LocalPosition(), quad.LocalPosition());
  EXPECT_EQ(blanker->Transform().LocalScale(), quad.LocalScale());

  camera.orthoHalfHeight = 4.5f;
  // The new size follows from the half height, 4.5 / 5 = 0.9; the event only triggers the refit.
  ForceCameraAspect::ViewportAspectChanged.Raise(1.6f);
  EXPECT_FLOAT_EQ(quad.LocalScale().z, 0.9f) << "refitted when the viewport changes";
  video.autoScaleToHUDCamera = false;
  camera.orthoHalfHeight = 9.0f;
  // With automatic scaling off the quad must stay at 0.9; a refit to the half height of 9 would
  // give 1.8.
  ForceCameraAspect::ViewportAspectChanged.Raise(1.6f);
  EXPECT_FLOAT_EQ(quad.LocalScale().z, 0.9f);
}

// ---- Animator parts ----

TEST_F(SkippableSequencesTest, AnimatorPartFinishesAtItsShareOfTheFirstPass) {
  struct Case {
    float finish;
    double seconds;
  };
  // Loop has a 1 s pass. A finish of 2.0 still ends after 1 s, so a share above one counts as a
  // full pass, and 0.5 ends after 0.5 s.
  for (const Case c : {Case{2.0f, 1.0}, Case{0.5f, 0.5}}) {
    AnimatorSequence& part = Animation("Title_Anim", "Loop", c.finish);
    part.Begin();
    double elapsed = 0.0;
    // Waits for the object to go inactive rather than for IsPlaying to turn false, because the
    // object is switched off one frame later.
    while (part.animator->Object().ActiveInTree() && elapsed < 5.0) {
      Frames(1, Step);
      elapsed += Step;
    }
    EXPECT_FALSE(part.IsPlaying());
    // Switched off on the frame after the state got there.
    EXPECT_NEAR(elapsed, c.seconds + Step, Step / 2) << c.finish;
  }
}

TEST_F(SkippableSequencesTest, SkippedAnimatorPartStopsAtOnce) {
  AnimatorSequence& part = Animation("Title_Anim", "Once");
  part.Begin();
  Frames(3, Step);
  ASSERT_TRUE(part.IsPlaying());
  // Unlike a video's skip, this one takes effect within the call; only switching the object off
  // waits for the next frame.
  part.Skip();
  EXPECT_TRUE(part.IsSkipped());
  EXPECT_FALSE(part.IsPlaying());
  Frames(1, Step);
  EXPECT_FALSE(part.Object().ActiveInTree());
}

// ---- Fade parts ----

TEST_F(SkippableSequencesTest, FadeHoldsTheChildHiddenForItsDelayThenFadesInAndOutAtItsRate) {
  AnimatorSequence& child = Animation("Logo", "Once");
  FadeSequence& fade = engine::SceneObject::Create("Logo Fade").AddComponent<FadeSequence>();
  fade.childSequence = &child;
  fade.fadeDelay = 1.0f;
  fade.fadeRate = 2.0f;
  fade.Begin();
  EXPECT_EQ(child.FadeByController(), 0.0f);
  // 0.125 is exact in binary, so eight steps add up to exactly 1 s and the delay ends on the
  // eighth frame without rounding. At rate 2 each frame then adds 2 x 0.125 = 0.25.
  constexpr double Eighth = 0.125;
  Frames(7, Eighth);
  EXPECT_EQ(child.FadeByController(), 0.0f);
  Frames(1, Eighth);  // 1 s of playback
  EXPECT_FLOAT_EQ(child.FadeByController(), 0.25f);
  Frames(2, Eighth);
  EXPECT_FLOAT_EQ(child.FadeByController(), 0.75f);
  Frames(1, Eighth);
  EXPECT_FLOAT_EQ(child.FadeByController(), 1.0f) << "full after half a second of fading";

  // The 3 s state ends; the fade goes out at the same rate while the sequence still plays.
  int frames = 0;
  while (child.IsPlaying() && frames < 40) {
    Frames(1, Eighth);
    ++frames;
  }
  EXPECT_TRUE(fade.IsPlaying());
  // The fade out starts on the frame after the child stops: 1 - 3 x 0.25 = 0.25 here, and the
  // fourth frame brings it to 0 and ends the sequence.
  Frames(3, Eighth);
  EXPECT_TRUE(fade.IsPlaying());
  EXPECT_FLOAT_EQ(child.FadeByController(), 0.25f);
  Frames(1, Eighth);
  EXPECT_FALSE(fade.IsPlaying());
  EXPECT_EQ(child.FadeByController(), 0.0f);
}

TEST_F(SkippableSequencesTest, FadeDelayCountsGameTimeAndTheFadeUnscaledTime) {
  AnimatorSequence& child = Animation("Logo", "Once");
  // The child runs on unscaled time, so the halved time scale does not slow its state down.
  child.animator->updateMode = engine::AnimUpdateMode::Unscaled;
  FadeSequence& fade = engine::SceneObject::Create("Logo Fade").AddComponent<FadeSequence>();
  fade.childSequence = &child;
  fade.fadeDelay = 0.5f;
  fade.fadeRate = 2.0f;
  fade.SetFadeByController(0.5f);
  engine::Time::SetTimeScale(0.5f);
  fade.Begin();
  Frames(9, Step);  // 0.45 s of game time
  EXPECT_EQ(child.FadeByController(), 0.0f);
  // The delay of 0.5 s of game time takes ten frames of 0.05 s. Frames ten and eleven each add 2 x
  // 0.1 = 0.2 of fade, and 0.4 times the owner's 0.5 is 0.2; a fade on game time would give 0.1.
  Frames(2, Step);  // the delay is reached in the first of them
  EXPECT_NEAR(child.FadeByController(), 0.2f, 1e-4f) << "two unscaled steps at 2 a second, times the owner's half";
  fade.Skip();
  EXPECT_TRUE(fade.IsSkipped());
  EXPECT_TRUE(child.IsSkipped());
}

// ---- Chains ----

class ChainTest : public SkippableSequencesTest {
 protected:
  // Builds three 3 s parts. `parts` keeps the same order as the chain's own list, so tests can
  // compare by index, and the counter is attached before Begin so that the first move is counted.
  ChainSequence& MakeChain() {
    chain = &engine::SceneObject::Create("Opening Chain").AddComponent<ChainSequence>();
    for (const char* name : {"Part_1", "Part_2", "Part_3"}) {
      parts.push_back(&Animation(name, "Once"));
      // The parts start switched off, so one that is found active was switched on by the chain.
      parts.back()->Object().SetActive(false);
      chain->sequences.emplace_back(parts.back());
    }
    chain->TransitionedToNextSequence.Add([this] { ++transitions; });
    return *chain;
  }

  ChainSequence* chain = nullptr;
  std::vector<AnimatorSequence*> parts;
  int transitions = 0;
};

TEST_F(ChainTest, PlaysUntilTheThirdPartStopsAndSkipSingleMovesOnNextFrame) {
  ChainSequence& c = MakeChain();
  c.Begin();
  EXPECT_EQ(transitions, 1) << "the first part counts as a change";
  EXPECT_EQ(c.CurrentSequence(), parts[0]);
  EXPECT_TRUE(parts[0]->Object().ActiveInTree());
  // 32 frames are 3.2 s: enough for the first 3 s part to end and hand over, and far too short for
  // the second to finish.
  Frames(32, Step);
  EXPECT_EQ(c.CurrentSequence(), parts[1]);
  EXPECT_FALSE(parts[0]->Object().OwnActive());
  EXPECT_EQ(transitions, 2);

  // The skip flag is set at once, but the current part changes only on the next frame, which also
  // clears the flag.
  c.SkipSingle();
  EXPECT_TRUE(c.IsCurrentSkipped());
  EXPECT_EQ(c.CurrentSequence(), parts[1]);
  Frames(1, Step);
  EXPECT_EQ(c.CurrentSequence(), parts[2]);
  EXPECT_FALSE(c.IsCurrentSkipped());
  EXPECT_TRUE(c.IsPlaying());

  int frames = 0;
  // The chain stops playing when its last part does, while that part is still current; only the
  // frame after the loop moves past the end and leaves no current part.
  while (c.IsPlaying() && frames < 60) {
    EXPECT_EQ(c.CurrentSequence(), parts[2]);
    Frames(1, Step);
    ++frames;
  }
  EXPECT_GT(frames, 25) << "the third part plays its 3 s";
  EXPECT_FALSE(c.IsPlaying());
  Frames(1, Step);
  EXPECT_EQ(c.CurrentSequence(), nullptr);
  EXPECT_EQ(transitions, 4) << "running past the end counts too";
  EXPECT_FALSE(parts[2]->Object().OwnActive());
}

TEST_F(ChainTest, SkipStopsEveryPartAndTheChainStaysWhereItIs) {
  ChainSequence& c = MakeChain();
  c.Begin();
  Frames(2, Step);
  c.Skip();
  for (const AnimatorSequence* part : parts) EXPECT_TRUE(part->IsSkipped());
  // A single skip moves the chain on after one frame, so three frames are enough to show that a
  // full skip does not.
  Frames(3, Step);
  EXPECT_EQ(c.currentSequenceIndex, 0);
  EXPECT_EQ(transitions, 1);
  EXPECT_TRUE(c.IsPlaying()) << "still short of the last part";
}

TEST_F(ChainTest, OwnersFadeIsClampedAndReachesEveryPart) {
  ChainSequence& c = MakeChain();
  c.SetFadeByController(1.5f);
  EXPECT_EQ(c.FadeByController(), 1.0f);
  // Nothing has begun and the parts are inactive, yet the value reaches each of them at once.
  c.SetFadeByController(0.3f);
  for (const AnimatorSequence* part : parts) EXPECT_FLOAT_EQ(part->FadeByController(), 0.3f);
}

TEST_F(ChainTest, AMissingPartIsPassedOver) {
  ChainSequence& c = MakeChain();
  // Empties the middle slot but keeps it in the list, so the chain still has three entries and has
  // to step over one.
  c.sequences[1] = {};
  c.Begin();
  Frames(32, Step);
  // The frame after the 32 leaves room for passing over the empty slot, which may take a frame of
  // its own.
  Frames(1, Step);
  EXPECT_EQ(c.CurrentSequence(), parts[2]);
}

}  // namespace
