/*
 * Steps a StagTravel component through real scene loads and checks when the destination may
 * replace the travel scene. Set-up enters the travel scene, MakeTravel builds a travel with a
 * looping-capable video, and Frames moves time on in steps of 0.1 s. On the fixture's own platform
 * the scene is fetched while the video loops, and a skip lets it in after a fade-out. On the
 * fade-first platform the load begins when the video reaches its transition point.
 */
#include "flow/StagTravel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "presentation/CinematicSequence.h"
#include "tests/cinematics/CinematicFixture.h"
#include "tests/flow/GameManagerFixture.h"

namespace flowtest {
namespace {

using GlobalEnums::SkipPromptMode;

// A platform that shows the screen fade before it fetches the next scene.
class FadeFirstPlatform : public EngagementPlatform {
 public:
  bool FetchScenesBeforeFade() const override { return false; }
};

class StagTravelTest : public GameManagerTest, protected cinematictest::CinematicParts {
 protected:
  static constexpr double Step = 0.1;

  void SetUp() override {
    GameManagerTest::SetUp();
    gm = &MakeManager();
    gm->playerData = std::make_shared<PlayerData>();
    gm->playerData->nextScene = "Ruins2_08";
    engine::Scenes::Register("Ruins2_08", [](engine::Scene& scene) {
      engine::SceneObject::CreateIn(scene, "door_stagExit");
    });
    EnterScene("Cinematic_Stag_travel");
    UseStreamingFolder(PersistentFolder());
  }

  // Both minimums are in seconds. 100 lies beyond the run time of these tests, so passing it as
  // minimumLoad rules out the automatic skip. The tests stop reading the returned travel once the
  // destination has replaced its scene.
  StagTravel& MakeTravel(float minimumLoad, float minimumSkip) {
    engine::SceneObject& object = engine::SceneObject::Create("Stag Travel");
    engine::MeshDraw& quad = Quad("Video");
    // Kept inactive until the sequence has its video reference and renderer, so it does not become
    // active half set up.
    quad.Object().SetActive(false);
    CinematicSequence& video = quad.Object().AddComponent<CinematicSequence>();
    // One picture a frame: a player that keeps every picture runs no faster than the frames.
    Tolvane::Cinematics::CinematicVideoReference& reference = Reference("Stag_Travel", 10.0f, 10.0f);
    reference.embeddedVideoClip = &Clip(10.0, 10.0);
    video.videoReference = &reference;
    video.targetRenderer = &quad;
    quad.Object().SetActive(true);
    cinematic = &video;
    StagTravel& travel = object.AddComponent<StagTravel>();
    travel.cinematicSequence = engine::Ref<CinematicSequence>(&video);
    travel.minimumLoadDuration = minimumLoad;
    travel.minimumSkipDuration = minimumSkip;
    return travel;
  }

  // The destination is in and the travel scene has gone.
  static bool DestinationActive() {
    // Both halves are needed: the destination may be listed while the travel scene is still there.
    return engine::Scenes::ByName("Ruins2_08") != nullptr && engine::Scenes::ByName("Cinematic_Stag_travel") == nullptr;
  }
  static SkipPromptMode Prompt() { return InputHandler::Instance->skipMode; }

  GameManager* gm = nullptr;
  CinematicSequence* cinematic = nullptr;
};

TEST_F(StagTravelTest, FetchFirstHoldsTheDestinationUntilItsOwnSkipHasFadedOut) {
  StagTravel& travel = MakeTravel(1.0f, 0.5f);
  Frames(1, Step);
  EXPECT_TRUE(travel.isAsync);
  EXPECT_TRUE(cinematic->IsLooping());
  EXPECT_TRUE(cinematic->isStarted);
  ASSERT_NE(gm->sceneLoad, nullptr) << "the transition begins at once";
  EXPECT_EQ(gm->entryGateName, "door_stagExit");
  EXPECT_EQ(gm->nextSceneName, "Ruins2_08");

  int frames = 1;
  // The limit of 50 frames, shared with the loop below, turns a fetch that never completes into a
  // failed assertion instead of a hang.
  while (!travel.isFetchComplete && frames < 50) {
    EXPECT_EQ(Prompt(), SkipPromptMode::NOT_SKIPPABLE);
    EXPECT_FALSE(InputHandler::Instance->acceptingInput);
    Frames(1, Step);
    ++frames;
  }
  ASSERT_TRUE(travel.isFetchComplete);
  EXPECT_EQ(Prompt(), SkipPromptMode::SKIP_INSTANT);

  // No input: the travel skips itself once the minimum load duration has passed.
  while (!travel.isSkipping && frames < 50) {
    EXPECT_FALSE(DestinationActive());
    Frames(1, Step);
    ++frames;
  }
  ASSERT_TRUE(travel.isSkipping);
  EXPECT_GT(travel.currentDuration, 1.0f);
  // With 0.1 s steps the first value past 1.0 is at most about 1.1; the bound of 1.15 leaves half
  // a step for rounding.
  EXPECT_LT(travel.currentDuration, 1.0f + 1.5f * Step) << "in the first frame past the minimum";
  Frames(4, Step);  // 0.4 s of the 0.5 s fade
  EXPECT_FALSE(travel.isReadyToActivate);
  EXPECT_FALSE(DestinationActive());
  Frames(10, Step);
  EXPECT_TRUE(DestinationActive()) << "activated after the fade-out";
  EXPECT_FALSE(gm->IsInSceneTransition);
}

TEST_F(StagTravelTest, PlayerSkipWaitsForTheMinimumAndRunsOnce) {
  StagTravel& travel = MakeTravel(100.0f, 0.5f);
  Frames(3, Step);  // 0.3 s; fetched by now
  ASSERT_TRUE(travel.isFetchComplete);
  // The routine runs up to its first wait inside StartRoutine, so isSkipping can be checked
  // without another frame. Here 0.3 s is below the 0.5 s minimum; at the next call 0.6 s is above
  // it.
  gm->StartRoutine(travel.Skip());
  EXPECT_FALSE(travel.isSkipping) << "too early: ignored";
  Frames(3, Step);
  gm->StartRoutine(travel.Skip());
  EXPECT_TRUE(travel.isSkipping);
  Frames(3, Step);
  // Comes 0.3 s into the 0.5 s fade. Had it restarted the fade, the next 0.3 s would not complete
  // it.
  gm->StartRoutine(travel.Skip());  // a second skip while the first runs
  Frames(3, Step);
  EXPECT_TRUE(travel.isSkipFadeComplete);
  EXPECT_TRUE(travel.isReadyToActivate);
  Frames(10, Step);
  EXPECT_TRUE(DestinationActive());
}

TEST_F(StagTravelTest, FadeFirstPlatformBeginsTheTransitionReadyAtOnce) {
  FadeFirstPlatform& fadeFirst = engine::SceneObject::Create("FadeFirst").AddComponent<FadeFirstPlatform>();
  // The platform must outlive the scene change, as it is still the current one while the
  // destination loads.
  fadeFirst.Object().KeepAcrossLoads();
  fadeFirst.BecomeCurrent();
  StagTravel& travel = MakeTravel(100.0f, 100.0f);
  Frames(1, Step);
  EXPECT_FALSE(travel.isAsync);
  EXPECT_EQ(Prompt(), SkipPromptMode::SKIP_INSTANT);
  EXPECT_FALSE(cinematic->IsLooping());
  // The transition begins when the video reaches its transition point, a frame after the fade.
  int frames = 0;
  float videoTime = 0.0f;
  while (gm->sceneLoad == nullptr && frames < 80) {
    const Tolvane::Cinematics::CinematicVideoPlayer* player = cinematic->VideoPlayer();
    // Read before the frame runs, so after the loop it holds the video position just ahead of the
    // frame that began the load.
    videoTime = player != nullptr ? player->CurrentTime() : -1.0f;
    Frames(1, Step);
    ++frames;
  }
  ASSERT_NE(gm->sceneLoad, nullptr);
  EXPECT_GE(videoTime, StagTravel::TransitionPoint);
  EXPECT_LT(videoTime, StagTravel::TransitionPoint + 0.5f);
  EXPECT_TRUE(travel.isReadyToActivate);
  EXPECT_EQ(gm->entryGateName, "door_stagExit");
  Frames(10, Step);
  EXPECT_TRUE(DestinationActive()) << "no skip needed in this mode";
}

TEST_F(StagTravelTest, RegistersAsTheCutsceneSkipAndLeavesOnDestroy) {
  StagTravel& first = MakeTravel(100.0f, 0.0f);
  Frames(3, Step);
  gm->SetState(GlobalEnums::GameState::CUTSCENE);
  gm->SkipCutscene();
  EXPECT_TRUE(first.isSkipping) << "the game manager's skip reaches the travel";

  engine::Destroy(first.Object());
  // Lets the destruction take effect before the second travel registers; a first travel still in
  // line would take the skip meant for the second.
  Frames(1, Step);
  StagTravel& second = MakeTravel(100.0f, 0.0f);
  Frames(2, Step);
  gm->SkipCutscene();
  EXPECT_TRUE(second.isSkipping) << "the destroyed travel no longer stands first in line";
}

}  // namespace
}  // namespace flowtest
