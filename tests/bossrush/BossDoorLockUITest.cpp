/*
 * Checks the boss door's lock screen, the radial layout of a ring of children and the component
 * that unlocks the boss-rush mode. For the lock screen, a door over five scenes is shown, and the
 * tests follow the icons, fades, sounds and saved list of viewed unlocks frame by frame. Showing
 * the screen records new unlocks at once, while their animations come later, so a close or a
 * second showing in between decides what still plays. The layout tests compare child positions
 * with hand-worked angles, and the last test reads the status record and the saved file.
 */
#include "bossrush/BossDoorLockUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossDoorLockUIIcon.h"
#include "bossrush/BossScene.h"
#include "bossrush/BossSequence.h"
#include "bossrush/BossSequenceDoor.h"
#include "bossrush/RadialLayoutUI.h"
#include "bossrush/UnlockCVMode.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"
#include "persistence/PlayerData.h"
#include "tests/bossrush/BossRushTestKit.h"

namespace {

using engine::SceneObject;

class BossDoorLockUITest : public bossrushtest::BossRushTest {
 protected:
  void SetUp() override {
    BossRushTest::SetUp();
    MakeCameras();
    voice = &engine::SceneObject::CreateIn(engine::World::AssetScene(), "Voice", true);
    voice->AddComponent<engine::SoundSource>().playOnEnable = false;
    // Pooling the voice lets the tests count unlock sounds by the number of voices spawned.
    ObjectPool::CreatePool(voice, 2, false);

    SceneObject& root = SceneObject::CreateIn(engine::World::ActiveScene(), "Lock Screen", false);
    root.AddComponent<engine::UiCanvasGroup>();
    // Half a second for each state is the basis of the timings below: "Open" ends 0.5 s after Show
    // and "Close" 0.5 s after Hide.
    Animate(root, Graph({"Idle", "Open", "Close"}, 0.5f));
    screen = &root.AddComponent<BossDoorLockUI>();
    SceneObject& parent = Child(&root, "Icons");
    screen->iconParent = engine::Ref<SceneObject>(&parent);
    for (int i = 0; i < 4; ++i) {
      SceneObject& o = Child(&parent, "Icon " + std::to_string(i));
      SceneObject& image = Child(&o, "Image");
      image.AddComponent<engine::UiRect>();
      BossDoorLockUIIcon& icon = o.AddComponent<BossDoorLockUIIcon>();
      icon.bossIcon = engine::Ref<engine::UiImage>(&image.AddComponent<engine::UiImage>());
      icon.audioSourcePrefab = engine::Ref<engine::SoundSource>(voice->Get<engine::SoundSource>());
      icon.unlockSound.Clip = engine::Ref<engine::SoundClip>(&Clip("Unlock", 0.3));
      // Animators and icons are filled in the same pass, so an index means the same icon in both
      // lists.
      animators.push_back(&Animate(o, Graph({"Idle", "Locked", "Unlock"}, 0.5f)));
      icons.push_back(&icon);
    }
    SceneObject& prompts = Child(&root, "Prompts");
    screen->buttonPrompts = engine::Ref<engine::UiCanvasGroup>(&prompts.AddComponent<engine::UiCanvasGroup>());
    // As a door leaves its copy: made, then hidden.
    root.SetActive(true);
    // The screen starts out hidden, so a test's first Show is what activates it.
    root.SetActive(false);
    Step1();
  }

  // A sequence of five scenes "S1" .. "S5", the second hidden; `unlocked` lists the numbers of
  // the scenes that are unlocked, each with a sprite as wide as its number × 10.
  BossSequenceDoor& DoorOver(const std::vector<int>& unlocked) {
    std::vector<BossScene*> scenes;
    for (int n = 1; n <= 5; ++n) {
      const std::string name = "S" + std::to_string(n);
      const bool open = std::find(unlocked.begin(), unlocked.end(), n) != unlocked.end();
      BossScene& scene = open ? Scene(name) : LockedScene(name);
      // S2 is hidden whether or not it is unlocked, so the icons from 0 to 3 stand for S1, S3, S4
      // and S5. Keep this shift in mind when reading an icon index in a test.
      scene.isHidden = n == 2;
      sprites.push_back(engine::Sprite::Create(engine::Texture::Create(64, 16),
                                               engine::Rect(0, 0, float(n * 10), 16)));
      scene.displayIcon = engine::Asset<engine::Sprite>(sprites.back());
      scenes.push_back(&scene);
    }
    SceneObject& o = SceneObject::Create("Door_A");
    BossSequenceDoor& door = o.AddComponent<BossSequenceDoor>();
    door.playerDataString = "bossDoorStateTier1";
    // The sequence keeps the order of the list, which fixes the order of the icons.
    door.bossSequence = engine::Ref<BossSequence>(&Sequence("Seq", scenes));
    Step1();
    return door;
  }
  // When each icon first showed "Unlock", in seconds after `from`; -1 for never.
  std::vector<double> UnlockTimes(double from, double seconds, std::vector<int>* sounds = nullptr) {
    std::vector<double> times(icons.size(), -1.0);
    // The small margin keeps rounding in the summed frame times from adding one more frame at the
    // end.
    const double end = engine::Time::NowDouble() + seconds - 1e-6;
    while (engine::Time::NowDouble() < end) {
      Step1();
      for (size_t i = 0; i < icons.size(); ++i) {
        // The first sighting is kept and later frames do not overwrite it. The check runs after
        // the step, so an animation visible on the very first frame is already reported with that
        // frame's time.
        if (times[i] < 0 && IsPlaying(*animators[i], "Unlock")) times[i] = engine::Time::NowDouble() - from;
      }
      // One entry per frame, so the last entry is the number of voices out when the watch ends.
      if (sounds != nullptr) sounds->push_back(ObjectPool::CountSpawned(voice));
    }
    return times;
  }
  // The icon is sized to its sprite, so the width identifies the scene: 30 means S3.
  float Width(int icon) const { return icons[size_t(icon)]->bossIcon->Object().Get<engine::UiRect>()->Size().x; }

  SceneObject* voice = nullptr;
  BossDoorLockUI* screen = nullptr;
  std::vector<BossDoorLockUIIcon*> icons;
  std::vector<engine::StateAnimator*> animators;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

TEST_F(BossDoorLockUITest, FourIconsShowTheScenesThatAreNotHiddenInOrder) {
  BossSequenceDoor& door = DoorOver({1, 3, 4, 5});
  // Nothing steps between this call and the checks, so icons, sprites and sizes have to be set
  // within Show itself.
  screen->Show(&door);
  ASSERT_TRUE(screen->Object().OwnActive());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(icons[size_t(i)]->Object().OwnActive());
    EXPECT_TRUE(icons[size_t(i)]->bossIcon->Enabled());
  }
  // The sprites of S1, S3, S4, S5, sized to them.
  EXPECT_EQ(std::vector<float>({Width(0), Width(1), Width(2), Width(3)}), std::vector<float>({10, 30, 40, 50}));
  EXPECT_EQ(hud->ActiveStateName(), "OUT");
}

TEST_F(BossDoorLockUITest, IconsAfterTheLastSceneAreHiddenAndLockedScenesStayLocked) {
  BossSequenceDoor& door = DoorOver({});
  // Takes S1 and S3 by list index 0 and 2, skipping the hidden S2, so two scenes fill the first
  // two of the four icons.
  BossSequence& shorter = Sequence("Short", {door.bossSequence->bossScenes[0].Get(), door.bossSequence->bossScenes[2].Get()});
  door.bossSequence = engine::Ref<BossSequence>(&shorter);
  screen->Show(&door);
  Step1(2);
  EXPECT_TRUE(icons[0]->Object().OwnActive());
  EXPECT_TRUE(icons[1]->Object().OwnActive());
  EXPECT_FALSE(icons[2]->Object().OwnActive());
  EXPECT_FALSE(icons[3]->Object().OwnActive());
  EXPECT_TRUE(IsPlaying(*animators[0], "Locked"));
  EXPECT_TRUE(IsPlaying(*animators[1], "Locked"));
  // Locked scenes are not recorded as viewed; otherwise their later unlock would show without its
  // animation.
  EXPECT_TRUE(data->bossDoorStateTier1.viewedBossSceneCompletions.empty());
}

TEST_F(BossDoorLockUITest, NewUnlocksAnimateAtOneAndAQuarterSecondsThenShowAtOnceSilently) {
  BossSequenceDoor& door = DoorOver({1, 4});
  const double shown = engine::Time::NowDouble();
  screen->Show(&door);
  // Read before any frame passes: the list is written when the screen opens, not when the
  // animations play.
  EXPECT_EQ(data->bossDoorStateTier1.viewedBossSceneCompletions, (std::vector<std::string>{"S1", "S4"}))
      << "saved when the screen opens";
  std::vector<int> sounds;
  const std::vector<double> times = UnlockTimes(shown, 2.0, &sounds);
  // A wait of t resumes on the first frame at or after t; the animator reports the new state
  // one frame later.
  EXPECT_GE(times[0], 1.0);
  EXPECT_LE(times[0], 1.045);
  // The delay counts unlocks, not icons: S4 is the second new unlock, so it starts at 1 + 1 × 0.25
  // = 1.25 s, although its icon has index 2.
  EXPECT_GE(times[2], 1.25) << "S4 sits on the third icon";
  EXPECT_LE(times[2], 1.295);
  // Icons 1 and 3 belong to S3 and S5, which are locked, so they never reach "Unlock".
  EXPECT_EQ(times[1], -1.0);
  EXPECT_EQ(times[3], -1.0);
  EXPECT_EQ(sounds.back(), 2) << "one sound for each unlock";

  screen->Hide();
  Run(1.0);
  EXPECT_FALSE(screen->Object().OwnActive());
  EXPECT_EQ(hud->ActiveStateName(), "IN");

  // Voices from the first showing may still be out, so silence is checked as no change from this
  // number instead of as zero.
  const int before = ObjectPool::CountSpawned(voice);
  const double again = engine::Time::NowDouble();
  screen->Show(&door);
  const std::vector<double> second = UnlockTimes(again, 0.1);
  EXPECT_NEAR(second[0], 0.04, 0.011) << "the end pose, on the next frame";
  EXPECT_NEAR(second[2], 0.04, 0.011);
  // A normalized time of 1 is the end of the state, so the icon stands in its unlocked pose
  // instead of playing toward it.
  EXPECT_FLOAT_EQ(animators[0]->CurrentState(0).normalizedTime, 1.0f);
  EXPECT_EQ(ObjectPool::CountSpawned(voice), before) << "silently";
  // The second showing must not add the names again; the list stays at two entries.
  EXPECT_EQ(data->bossDoorStateTier1.viewedBossSceneCompletions, (std::vector<std::string>{"S1", "S4"}));
}

// A second showing replaces the first: the first one's pending unlock never plays over it.
TEST_F(BossDoorLockUITest, ShowingAgainWithoutHidingDropsTheFirstShowingsUnlock) {
  // The first Show already marks S1 as viewed, so the second one goes straight to the end pose.
  // The first showing's unlock would be due 0.5 s after the second Show, well inside the last Run.
  BossSequenceDoor& door = DoorOver({1});
  screen->Show(&door);
  Run(0.5);
  screen->Show(&door);
  Run(1.0);
  EXPECT_TRUE(IsPlaying(*animators[0], "Unlock"));
  EXPECT_FLOAT_EQ(animators[0]->CurrentState(0).normalizedTime, 1.0f) << "still the end pose, never replayed";
  EXPECT_EQ(ObjectPool::CountSpawned(voice), 0) << "no unlock sound";
}

TEST_F(BossDoorLockUITest, ClosingWithinASecondDropsTheAnimationsButKeepsThemViewed) {
  BossSequenceDoor& door = DoorOver({3});
  screen->Show(&door);
  // Hiding at 0.5 s comes before the first unlock is due at 1 s, so the animation is still
  // pending. S3 sits on icon 1.
  Run(0.5);
  screen->Hide();
  Run(1.0);
  EXPECT_TRUE(IsPlaying(*animators[1], "Locked")) << "the pending unlock was dropped";
  EXPECT_EQ(ObjectPool::CountSpawned(voice), 0);
  // The record was made on opening and is not taken back, so the next showing presents S3 as
  // already unlocked.
  EXPECT_EQ(data->bossDoorStateTier1.viewedBossSceneCompletions, std::vector<std::string>{"S3"});
}

TEST_F(BossDoorLockUITest, TheScreenFadesInAfterOpenAndItsPromptsOverTwoSeconds) {
  BossSequenceDoor& door = DoorOver({});
  // The two alphas fade separately: the root group covers the whole screen, and the prompts have a
  // group of their own that starts later.
  engine::UiCanvasGroup& group = *screen->Object().Get<engine::UiCanvasGroup>();
  engine::UiCanvasGroup& prompts = *screen->buttonPrompts;
  screen->Show(&door);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  EXPECT_FLOAT_EQ(prompts.alpha, 0.0f);
  // The checks fall around the half-second "Open": at 0.4 s it still plays and at 0.6 s it is
  // over.
  Run(0.4);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f) << "while \"Open\" plays";
  Run(0.2);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  // At 1.6 s about 1 to 1.1 s of the two-second prompt fade has passed, so alpha is near one half;
  // the wide bounds leave room for the frame on which it began. At 2.8 s the fade is complete.
  Run(1.0);
  EXPECT_GT(prompts.alpha, 0.35f);
  EXPECT_LT(prompts.alpha, 0.65f);
  Run(1.2);
  EXPECT_FLOAT_EQ(prompts.alpha, 1.0f);

  screen->Hide();
  // At 0.3 s "Close" still plays, so the object must stay active for the fade to be seen; at 0.6 s
  // the state has ended and the screen switches itself off.
  Run(0.3);
  EXPECT_LT(prompts.alpha, 1.0f) << "fading out with \"Close\"";
  EXPECT_TRUE(screen->Object().OwnActive());
  Run(0.3);
  EXPECT_LT(prompts.alpha, 0.1f);
  EXPECT_FALSE(screen->Object().OwnActive());
}

// Radial layout

class RadialLayoutUITest : public bossrushtest::BossRushTest {
 protected:
  RadialLayoutUI& Ring(int children) {
    // Each call starts a new ring and At reads the latest one, so the rows of a table test do not
    // disturb one another. The children exist before the layout component is added.
    ring = &SceneObject::Create("Ring");
    for (int i = 0; i < children; ++i) Child(ring, "Child " + std::to_string(i));
    return ring->AddComponent<RadialLayoutUI>();
  }
  engine::Vec3 At(int child) const { return ring->Transform().Child(child)->LocalPosition(); }

  SceneObject* ring = nullptr;
};

TEST_F(RadialLayoutUITest, FourChildrenStandHalfAStepRoundWithTheOffsetAndOnTheAxesWithout) {
  struct Row {
    const char* name;
    bool elementOffset;
    bool counterClockwise;
    engine::Vec3 expected[4];
  };
  // Radius 2 × scale 1.5 = 3; the angle runs clockwise from the top: x = 3 sin a, y = 3 cos a.
  const float d = 3.0f * std::sqrt(0.5f);
  // With four children a step is 90 degrees. With the offset, child 0 stands at 45, so x = y = 3 ×
  // 0.707 = 2.12; without it, child 0 stands at 90, giving (3, 0), and child 3 comes round to the
  // top. Counter-clockwise mirrors x and keeps y.
  const Row rows[] = {
      {"Offset", true, false, {{d, d, 0}, {d, -d, 0}, {-d, -d, 0}, {-d, d, 0}}},
      {"NoOffset", false, false, {{3, 0, 0}, {0, -3, 0}, {-3, 0, 0}, {0, 3, 0}}},
      {"OffsetCounterClockwise", true, true, {{-d, d, 0}, {-d, -d, 0}, {d, -d, 0}, {d, d, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RadialLayoutUI& layout = Ring(4);
    layout.radius = 2.0f;
    layout.scale = 1.5f;
    layout.elementOffset = row.elementOffset;
    layout.counterClockwise = row.counterClockwise;
    Step1(2);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(At(i).x, row.expected[i].x, 1e-5) << "child " << i;
      EXPECT_NEAR(At(i).y, row.expected[i].y, 1e-5) << "child " << i;
      EXPECT_EQ(At(i).z, 0.0f);
    }
  }
}

TEST_F(RadialLayoutUITest, TheSplitPushesChildrenAwayFromTheCentreLines) {
  RadialLayoutUI& layout = Ring(4);
  // The split is multiplied by the scale, as the radius is: 0.5 × 2 = 1 in x and 0.25 × 2 = 0.5 in
  // y, with the sign of the side a child stands on.
  layout.splitX = 0.5f;
  layout.splitY = 0.25f;
  layout.scale = 2.0f;
  Step1();
  // r = 2; each corner child moves 1 outwards in x and 0.5 in y.
  const float d = 2.0f * std::sqrt(0.5f);
  EXPECT_NEAR(At(0).x, d + 1.0f, 1e-5);
  EXPECT_NEAR(At(0).y, d + 0.5f, 1e-5);
  // Child 2 is opposite child 0, so the same shift has to come out negative on both axes.
  EXPECT_NEAR(At(2).x, -d - 1.0f, 1e-5);
  EXPECT_NEAR(At(2).y, -d - 0.5f, 1e-5);
}

TEST_F(RadialLayoutUITest, ANewChildIsLaidOutOnTheNextFrameAndSettingsAreWatched) {
  RadialLayoutUI& layout = Ring(2);
  Step1();
  EXPECT_NEAR(At(0).x, 1.0f, 1e-5) << "two children at 90 and 270 degrees";
  SceneObject& third = Child(ring, "Child 2");
  // Adding a child does not lay it out at once; it stays at the origin until the layout's next
  // frame.
  EXPECT_EQ(third.Transform().LocalPosition(), engine::Vec3(0, 0, 0));
  Step1();
  // Three children with the offset: 60, 180, 300 degrees.
  EXPECT_NEAR(At(0).x, std::sqrt(3.0f) / 2.0f, 1e-5);
  EXPECT_NEAR(At(0).y, 0.5f, 1e-5);
  EXPECT_NEAR(At(1).y, -1.0f, 1e-5);
  EXPECT_NEAR(At(2).x, -std::sqrt(3.0f) / 2.0f, 1e-5);

  // The number of children stays the same here, so the layout must notice the radius itself. Child
  // 1 stands at 180 degrees, straight down, so y goes from -1 to -4.
  layout.radius = 4.0f;
  Step1();
  EXPECT_NEAR(At(1).y, -4.0f, 1e-5) << "a changed setting lays out again";
}

// Boss-rush unlock

class UnlockCVModeTest : public bossrushtest::BossRushTest {};

TEST_F(UnlockCVModeTest, ItsFirstFrameUnlocksTheBossRushForEverySave) {
  const std::filesystem::path stored = std::filesystem::path(PersistentFolder()) / "shared.dat";
  // Confirms the starting value, so the 1 read later is the component's doing.
  ASSERT_EQ(gm->GetStatusRecordInt("RecBossRushMode"), 0);
  // Adding the component must change nothing by itself; the work waits for its first frame, which
  // the two checks around Step1 separate.
  SceneObject::Create("Unlock").AddComponent<UnlockCVMode>();
  EXPECT_EQ(gm->GetStatusRecordInt("RecBossRushMode"), 0) << "not before it starts";
  Step1();
  EXPECT_EQ(gm->GetStatusRecordInt("RecBossRushMode"), 1);
  EXPECT_TRUE(std::filesystem::exists(stored)) << "the status records are saved";
}

}  // namespace
