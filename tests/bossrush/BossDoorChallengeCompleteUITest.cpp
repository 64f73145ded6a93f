/*
 * Checks the screen shown after a boss sequence, from the bindings and cores it reveals to the way
 * back out. A test sets up a sequence with its bindings, hit and time, builds the screen on an
 * object that is switched on last, and steps frames until the screen waits for input. On the way
 * it notes each new pooled voice, so the order of the reveal can be read from the pitches. The
 * sequence state, the static variables and the simulated keys outlast a test and are cleared in
 * the teardown.
 */
#include "bossrush/BossDoorChallengeCompleteUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossSequence.h"
#include "bossrush/BossSequenceController.h"
#include "bossrush/BossSequenceDoor.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "persistence/StaticVariableList.h"
#include "presentation/GameCameras.h"
#include "services/AchievementHandler.h"
#include "tests/bossrush/BossRushTestKit.h"

namespace {

using engine::SceneObject;
using Bindings = BossSequenceController::ChallengeBindings;
using Screen = BossDoorChallengeCompleteUI;

// The end scene's screen with its four icons, four cores and time, on the default timings. The
// sounds are told apart by pitch: 1 for an icon (plus its shift), 2 for all bindings, 3 for the
// core. The camera hub's fade machine shows the last fade it heard.
class BossDoorChallengeCompleteUITest : public bossrushtest::BossRushTest {
 protected:
  void SetUp() override {
    BossRushTest::SetUp();
    MakeCameras();
    MakeHero();
    GameCameras* cameras = GameCameras::instance();
    fade = &Hearing(cameras->Object(), {"FADE OUT INSTANT"}, "CameraFade");
    Step1();
    cameras->cameraFadeFSM = engine::Ref<engine::Machine>(fade);
    voice = &SceneObject::CreateIn(engine::World::AssetScene(), "Voice", true);
    // A voice must not start by itself when it is switched on; the screen decides when it sounds.
    // The pool of eight is larger than the six sounds of the fullest reveal: four icons, all
    // bindings and the core.
    voice->AddComponent<engine::SoundSource>().playOnEnable = false;
    ObjectPool::CreatePool(voice, 8, false);
    allSprite = engine::Sprite::Create(engine::Texture::Create(16, 16), engine::Rect(0, 0, 16, 16));
    data->dreamReturnScene = "Room_Hub";
    // The ways back lead to scenes that can load; their fetch outlasts every test.
    engine::Scenes::Register("Room_Hub", [](engine::Scene&) {});
    engine::Scenes::Register("CV_Unlock", [](engine::Scene&) {});
    engine::Scenes::SetFetchFrames(100000);
    data->bossReturnEntryGate = "Gate_Door_A";
    log.Clear();
  }
  void TearDown() override {
    // Keys pressed by a test are let go, so the next screen does not take one as its first input.
    engine::InputScript::ReleaseAll();
    BossSequenceController::Reset();
    StaticVariableList::Clear();
    BossRushTest::TearDown();
  }

  // Call this before Make: the tests build the screen on a sequence that is already running. The
  // hit and the time are set after the set-up, on the sequence just begun. The door is given by
  // the name of its record in the player data.
  void Start(Bindings bindings, bool damaged, float timer = 0.0f) {
    BossSequence& sequence = Sequence("Seq_A", {&Scene("A")});
    BossSequenceController::SetupNewSequence(&sequence, bindings, "bossDoorStateTier1", 0);
    BossSequenceController::OstrelDamaged(damaged);
    BossSequenceController::Timer(timer);
  }

  // The root stays inactive until the fields are filled, so the screen starts with its icons,
  // cores, sounds and timer in place.
  Screen& Make() {
    SceneObject& root = Child(nullptr, "Complete Screen", false);
    Screen& s = root.AddComponent<Screen>();
    s.animator = engine::Ref<engine::StateAnimator>(&Animate(root, Graph({"Idle", "Appear", "Disappear", "Hidden"}, 0.5f)));
    s.audioSourcePrefab = engine::Ref<engine::SoundSource>(voice->Get<engine::SoundSource>());
    s.bindingAppearSound = Sound("Icon", 1.0f);
    s.bindingAllAppearSound = Sound("All", 2.0f);
    s.coreAppearSound = Sound("Core", 3.0f);
    Screen::BindingIcon* icons[] = {&s.bindingCapNail, &s.bindingCapShell, &s.bindingCapCharm, &s.bindingCapSoul};
    for (int i = 0; i < 4; ++i) {
      SceneObject& o = Child(&root, "Icon_" + std::to_string(i));
      icons[i]->icon = engine::Ref<engine::UiImage>(&o.AddComponent<engine::UiImage>());
      // The full sprite differs from the icon's starting one, which is how ShowsAll recognises the
      // upgrade.
      icons[i]->allUnlockedSprite = engine::Asset<engine::Sprite>(allSprite);
      icons[i]->flashEffects.emplace_back(&Child(&o, "Flash", false));
    }
    // The order here is the one Cores reports.
    engine::Ref<SceneObject>* cores[] = {&s.completeCore, &s.allBindingsCore, &s.noHitsCore, &s.allBindingsNoHitsCore};
    for (int i = 0; i < 4; ++i) *cores[i] = engine::Ref<SceneObject>(&Child(&root, "Core_" + std::to_string(i), false));
    s.coreFlashEffects.emplace_back(&Child(&root, "Core Flash", false));
    SceneObject& timer = Child(&root, "Timer");
    s.timerGroup = engine::Ref<engine::UiCanvasGroup>(&timer.AddComponent<engine::UiCanvasGroup>());
    s.timerText = engine::Ref<engine::UiText>(&timer.AddComponent<engine::UiText>());
    root.SetActive(true);
    screen = &s;
    return s;
  }

  AudioEvent Sound(const std::string& name, float pitch) {
    AudioEvent sound;
    sound.Clip = engine::Ref<engine::SoundClip>(&Clip(name, 60.0));
    // Equal limits leave no range for a varying pitch, so the pitch identifies the sound.
    sound.PitchMin = pitch;
    sound.PitchMax = pitch;
    return sound;
  }

  // Runs frames until the screen waits for input, noting the pitch of each sound as it starts.
  void RunToInput() {
    // The limit of 2000 frames turns a screen that gets stuck into a failure at the end of this
    // method instead of an endless loop.
    for (int frame = 0; frame < 2000 && !screen->waitingForInput; ++frame) {
      Step1();
      std::vector<SceneObject*> spawned;
      ObjectPool::GetSpawned(voice, spawned, false);
      for (SceneObject* o : spawned) {
        // A voice is known by its object, so it is noted once however many frames it stays out.
        // This relies on a voice not being reused for a second sound during the reveal.
        if (std::find(heard.begin(), heard.end(), o) != heard.end()) continue;
        heard.push_back(o);
        pitches.push_back(o->Get<engine::SoundSource>()->pitch);
      }
    }
    ASSERT_TRUE(screen->waitingForInput);
  }
  static bool Shown(const Screen::BindingIcon& icon) { return icon.icon->Enabled(); }
  static bool ShowsAll(const Screen::BindingIcon& icon) { return icon.icon->sprite == icon.allUnlockedSprite; }
  // Complete, all bindings, no hits, all bindings and no hits.
  std::vector<bool> Cores() const {
    return {screen->completeCore->OwnActive(), screen->allBindingsCore->OwnActive(), screen->noHitsCore->OwnActive(),
            screen->allBindingsNoHitsCore->OwnActive()};
  }
  void ExpectPitches(const std::vector<float>& expected) const {
    // The count is asserted first, since the loop reads pitches by the expected length. The values
    // are compared with a tolerance because the shifts are added in float.
    ASSERT_EQ(pitches.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5f) << i;
  }

  engine::Machine* fade = nullptr;
  SceneObject* voice = nullptr;
  Screen* screen = nullptr;
  std::shared_ptr<engine::Sprite> allSprite;
  std::vector<SceneObject*> heard;
  std::vector<float> pitches;
};

TEST_F(BossDoorChallengeCompleteUITest, AFirstCompletionWithTwoBindingsAndAHitShowsThePlainCore) {
  Start(Bindings::Nail | Bindings::Soul, true);
  const Screen& s = Make();
  Step1();
  for (const Screen::BindingIcon* icon : {&s.bindingCapNail, &s.bindingCapShell, &s.bindingCapCharm, &s.bindingCapSoul}) {
    EXPECT_FALSE(Shown(*icon)) << "nothing earned before";
  }
  RunToInput();
  // The shift is 0.05 for each place in the row, not for each icon shown: nail is place 0 and soul
  // place 3, which gives 1 + 3 x 0.05 = 1.15. Bindings that were not worn are silent, and the
  // sound for all four does not play.
  ExpectPitches({1.0f, 1.15f, 3.0f});
  EXPECT_TRUE(Shown(s.bindingCapNail));
  EXPECT_FALSE(Shown(s.bindingCapShell));
  EXPECT_FALSE(Shown(s.bindingCapCharm));
  EXPECT_TRUE(Shown(s.bindingCapSoul));
  EXPECT_FALSE(ShowsAll(s.bindingCapNail));
  EXPECT_EQ(Cores(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(BossDoorChallengeCompleteUITest, AllFourWithoutAHitOnADoorWithAllBindingsAddsTheNoHitsCore) {
  BossSequenceDoor::Completion record;
  record.completed = true;
  record.allBindings = true;
  record.boundNail = record.boundShell = record.boundCharms = record.boundSoul = true;
  // The record is stored before the screen is built, so the earned icons and core show from the
  // first frame.
  data->bossDoorStateTier1 = record;
  Start(Bindings::Nail | Bindings::Shell | Bindings::Charms | Bindings::Soul, false);
  const Screen& s = Make();
  Step1();
  // The core for all bindings stands in place of the plain one, not beside it.
  EXPECT_EQ(Cores(), (std::vector<bool>{false, true, false, false})) << "what the door had already earned";
  for (const Screen::BindingIcon* icon : {&s.bindingCapNail, &s.bindingCapShell, &s.bindingCapCharm, &s.bindingCapSoul}) {
    EXPECT_TRUE(Shown(*icon));
    EXPECT_TRUE(ShowsAll(*icon));
  }
  RunToInput();
  ExpectPitches({1.0f, 1.05f, 1.1f, 1.15f, 2.0f, 3.0f});
  // The new core is added to the one already earned. The core for no hits without all bindings
  // stays off.
  EXPECT_EQ(Cores(), (std::vector<bool>{false, true, false, true}));
}

TEST_F(BossDoorChallengeCompleteUITest, OutsideASequenceAllBindingsAreWornAndTheHeroWasHit) {
  const Screen& s = Make();
  // No sequence was started, so the screen runs on what the controller answers by itself: four
  // bindings, a hit and a time of zero.
  RunToInput();
  ExpectPitches({1.0f, 1.05f, 1.1f, 1.15f, 2.0f, 3.0f});
  for (const Screen::BindingIcon* icon : {&s.bindingCapNail, &s.bindingCapShell, &s.bindingCapCharm, &s.bindingCapSoul}) {
    EXPECT_TRUE(Shown(*icon));
    EXPECT_TRUE(ShowsAll(*icon));
  }
  EXPECT_EQ(Cores(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(s.timerText->text, "00:00");
}

TEST_F(BossDoorChallengeCompleteUITest, TheTimeIsShownInWholeSecondsWithHalvesToEven) {
  // Rounding comes before the split: 59.5 becomes 60 and so "01:00", 60.5 goes down to the even
  // 60, and 61.5 goes up to 62. Minutes are not turned into hours, so 3725 s is 62 minutes and 5
  // seconds.
  const struct {
    float seconds;
    const char* text;
  } rows[] = {{59.5f, "01:00"}, {60.5f, "01:00"}, {61.5f, "01:02"}, {3725.2f, "62:05"}, {0.4f, "00:00"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.seconds);
    EXPECT_EQ(Screen::FormatTime(row.seconds), row.text);
  }
  Start(Bindings::None, true, 61.5f);
  const Screen& s = Make();
  RunToInput();
  EXPECT_EQ(s.timerText->text, "01:02");
  EXPECT_GT(s.timerGroup->alpha, 0.98f) << "faded in";
}

TEST_F(BossDoorChallengeCompleteUITest, ATimerFadeOfNoLengthShowsTheTimeAtOnce) {
  Start(Bindings::None, true, 61.5f);
  Screen& s = Make();
  // Dividing zero elapsed time by a zero length would give NaN. The alpha is checked in each frame
  // because a later assignment could hide a brief NaN.
  s.timerFadeTime = 0.0f;
  for (int frame = 0; frame < 2000 && !s.waitingForInput; ++frame) {
    Step1();
    ASSERT_FALSE(std::isnan(s.timerGroup->alpha)) << "frame " << frame;
  }
  ASSERT_TRUE(s.waitingForInput);
  EXPECT_EQ(s.timerGroup->alpha, 1.0f);
}

TEST_F(BossDoorChallengeCompleteUITest, TheFirstKeyAfterTheWaitSendsTheHeroBackThroughTheDoorsGate) {
  Start(Bindings::Nail, true);
  Make();
  RunToInput();
  // Five idle seconds show that the wait does not run out by itself.
  Run(5.0);
  EXPECT_TRUE(screen->waitingForInput) << "the screen waits indefinitely";
  engine::InputScript::Press(engine::Key::Space);
  Step1(2);
  EXPECT_FALSE(screen->waitingForInput);
  Run(1.0);
  EXPECT_EQ(fade->ActiveStateName(), "FADE OUT INSTANT");
  EXPECT_TRUE(hero->enterWithoutInput);
  EXPECT_TRUE(StaticVariableList::GetValue<bool>("finishedBossReturning"));
  // The scene and the gate come from the player data set in SetUp. The long fetch keeps the change
  // from finishing, so the request can still be read here.
  EXPECT_EQ(gm->targetScene, "Room_Hub");
  EXPECT_EQ(gm->entryGateName, "Gate_Door_A");
  EXPECT_EQ(gm->loadVisualization, GameManager::SceneLoadVisualizations::Dream);
}

TEST_F(BossDoorChallengeCompleteUITest, ThreeCompletedDoorsSendTheHeroToTheUnlock) {
  // With the first three doors complete, the way out leads to the unlock scene instead of the
  // stored return scene.
  data->bossDoorStateTier1.completed = true;
  data->bossDoorStateTier2.completed = true;
  data->bossDoorStateTier3.completed = true;
  Start(Bindings::None, true);
  Make();
  RunToInput();
  engine::InputScript::Press(engine::Key::Space);
  Run(1.5);
  EXPECT_EQ(gm->targetScene, "CV_Unlock");
}

TEST_F(BossDoorChallengeCompleteUITest, QueuedAchievementsAreAwardedAfterTheDelay) {
  AchievementHandler& handler = gm->Object().AddComponent<AchievementHandler>();
  gm->achievementHandler = engine::Ref<AchievementHandler>(&handler);
  Step1();
  gm->QueueAchievement("ACH_1");
  Make();
  // The award falls between 0.4 and 0.6 s after the screen is built: the queue is still full at
  // the first check and empty at the second.
  Run(0.4);
  EXPECT_EQ(handler.queuedAchievements, std::vector<std::string>{"ACH_1"});
  Run(0.2);
  EXPECT_TRUE(handler.queuedAchievements.empty()) << "the queue is handed out once";
}

}  // namespace
