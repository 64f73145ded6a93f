/*
 * Drives a GeoCounter through gains, losses, rolls to zero and scene refreshes in simulated
 * frames, and checks the shown numbers, the roller states and the events sent to the icon and the
 * labels. The fixture builds the counter's objects, changes the player data together with the
 * counter through Gain and Loss, and gathers the events of the noting machines in one journal, so
 * their order across objects can be compared. A change first waits beside the total for a pause,
 * then rolls into it step by step; RunUntilIdle plays that out and records the totals on the way.
 */
#include "ui/hud/GeoCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/TextLabel.h"
#include "persistence/PlayerData.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/hud/HudFixture.h"

namespace {

using engine::SceneObject;
using Strings = std::vector<std::string>;

// The counter with its icon and two labels, each with a machine that notes what it receives
// ("icon:", "add:", "sub:"). The player starts with 100 geo, shown; frames are 0.02 s.
class GeoCounterTest : public testsupport::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    pd = std::make_shared<PlayerData>();
    pd->geo = 100;
    PlayerData::instance(pd);
    SceneObject& hud = SceneObject::Create("Geo Counter");
    // Inactive while the references are filled in, so the counter first becomes active with its
    // sprite and labels in place and the player data already set.
    hud.SetActive(false);
    SceneObject& icon = Child(hud, "Geo Sprite");
    hudtest::NotingMachine(icon, "Geo Sprite", {"CHECK FIRST", "IDLE", "GET", "TAKE", "TO ZERO", "SHATTER"}, journal,
                           "icon:");
    total = &Child(hud, "Geo Text").AddComponent<engine::TextLabel>();
    SceneObject& add = Child(hud, "Add Text");
    addLabel = &add.AddComponent<engine::TextLabel>();
    hudtest::NotingMachine(add, "Add Text", {"UP", "DOWN"}, journal, "add:");
    SceneObject& sub = Child(hud, "Sub Text");
    subLabel = &sub.AddComponent<engine::TextLabel>();
    hudtest::NotingMachine(sub, "Sub Text", {"UP", "DOWN"}, journal, "sub:");
    counter = &hud.AddComponent<GeoCounter>();
    counter->geoSprite = engine::Ref<SceneObject>(&icon);
    counter->geoTextMesh = engine::Ref<engine::TextLabel>(total);
    counter->addTextMesh = engine::Ref<engine::TextLabel>(addLabel);
    counter->subTextMesh = engine::Ref<engine::TextLabel>(subLabel);
    hud.SetActive(true);
    Frames(1, 0.02);
  }

  void TearDown() override {
    PlayerData::instance(nullptr);
    EngineTest::TearDown();
  }

  static SceneObject& Child(SceneObject& parent, const char* name) {
    SceneObject& child = SceneObject::Create(name);
    child.Transform().SetParent(&parent.Transform(), false);
    return child;
  }

  // The player data changes before the counter is told, so the counter finds the new amount when
  // it is called. The tests of a gain while rolling and of a loss over a pending gain depend on
  // that order.
  void Gain(int amount) {
    pd->geo += amount;
    counter->AddGeo(amount);
  }
  void Loss(int amount) {
    pd->geo -= amount;
    counter->TakeGeo(amount);
  }
  // Runs frames until both rollers are idle and no roll to zero runs (at most 20 s); returns
  // every shown total on the way, in order, without repeats.
  std::vector<int> RunUntilIdle() {
    // Starts with the present total, so the second entry minus the first is the first step and the
    // size minus one is the number of changes. Running into the time limit is not reported, which
    // is why callers check the final value themselves.
    std::vector<int> shown{counter->counterCurrent};
    for (int i = 0; i < 1000; ++i) {
      if (counter->addRollerState == GeoCounter::Idle && counter->takeRollerState == GeoCounter::Idle &&
          !counter->toZero) {
        break;
      }
      Frames(1, 0.02);
      if (counter->counterCurrent != shown.back()) shown.push_back(counter->counterCurrent);
    }
    return shown;
  }
  // Copies the journal without one repeated event, so an order can be compared without depending
  // on how many frames a roll took.
  Strings Without(const char* noisy) const {
    Strings kept;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(kept), [&](const std::string& e) { return e != noisy; });
    return kept;
  }

  std::shared_ptr<PlayerData> pd;
  Strings journal;
  GeoCounter* counter = nullptr;
  engine::TextLabel* total = nullptr;
  engine::TextLabel* addLabel = nullptr;
  engine::TextLabel* subLabel = nullptr;
};

// Small amounts still move by 1, large ones in proportion, and a loss mirrors a gain with the sign
// turned. Zero pending gives 1, not 0.
TEST_F(GeoCounterTest, StepSizes) {
  struct Case {
    int pending, step;
  };
  const Case cases[] = {{1000, 43}, {10, 1}, {1, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1}, {-1000, -43}, {-10, -1}, {-1, -1},
                        {0, 1}};
  for (const Case& c : cases) EXPECT_EQ(GeoCounter::StepFor(c.pending), c.step) << c.pending;
}

TEST_F(GeoCounterTest, GainsAndLossesRollIntoTheShownTotal) {
  struct Case {
    const char* name;
    // The scripts call Gain and Loss through a GeoCounterTest reference. That compiles because the
    // fixture's members are public; protected ones could not be reached from a test's derived
    // class through a base reference.
    std::function<void(GeoCounterTest&)> script;
    int firstStep;     // the first change of the shown total once rolling
    int stepsToEnd;    // changes of the shown total until the roll ends
    const char* addText;
    const char* subText;
  };
  // The last step is cut to what remains: 23 steps of 43 make 989 and a 24th adds the last 11; 26
  // steps of 3 make 78 and a 27th takes the last 2.
  const Case cases[] = {
      {"a gain of 1000 steps by 43", [](GeoCounterTest& t) { t.Gain(1000); }, 43, 24, "+ 0", ""},
      {"a gain of 10 steps by 1", [](GeoCounterTest& t) { t.Gain(10); }, 1, 10, "+ 0", ""},
      {"a loss of 80 steps by 3", [](GeoCounterTest& t) { t.Loss(80); }, -3, 27, "", "- 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest has already run SetUp for the first case. The journal is not emptied by SetUp, so
    // it would still hold earlier cases' events here.
    if (&c != &cases[0]) {  // a fresh counter for each case
      TearDown();
      SetUp();
    }
    c.script(*this);
    const int before = counter->counterCurrent;
    EXPECT_EQ(before, 100) << "the change waits beside the total";
    // 74 frames of 0.02 s are 1.48 s, just short of the pause.
    Frames(74, 0.02);
    EXPECT_EQ(counter->counterCurrent, 100) << "still inside the 1.5 s pause";
    const std::vector<int> shown = RunUntilIdle();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1] - shown[0], c.firstStep);
    EXPECT_EQ(static_cast<int>(shown.size()) - 1, c.stepsToEnd);
    EXPECT_EQ(counter->counterCurrent, pd->geo);
    EXPECT_EQ(total->text, std::to_string(pd->geo));
    EXPECT_EQ(addLabel->text, c.addText);
    EXPECT_EQ(subLabel->text, c.subText);
  }
}

TEST_F(GeoCounterTest, AGainOfAThousandSendsItsEventsInOrder) {
  Gain(1000);
  EXPECT_EQ(addLabel->text, "+ 1000");
  RunUntilIdle();
  EXPECT_EQ(Without("icon:GET"), (Strings{"icon:CHECK FIRST", "add:UP", "icon:IDLE", "add:DOWN"}));
  EXPECT_GT(journal.size(), 4u) << "the icon hears GET on every rolling frame";
}

TEST_F(GeoCounterTest, ASecondGainWhileWaitingAddsUpAndRestartsThePause) {
  Gain(5);
  Frames(50, 0.02);
  Gain(7);
  EXPECT_EQ(addLabel->text, "+ 12");
  EXPECT_EQ(counter->addCounter, 12);
  EXPECT_FLOAT_EQ(counter->addRollerStartTimer, GeoCounter::ROLLER_START_PAUSE);
  // 50 frames before the second gain and 70 after it make 2.4 s since the first, so a pause that
  // had not been restarted would have ended by now.
  Frames(70, 0.02);
  EXPECT_EQ(counter->counterCurrent, 100) << "1.4 s after the second gain nothing has rolled";
  EXPECT_EQ(RunUntilIdle().back(), 112);
}

TEST_F(GeoCounterTest, AGainWhileRollingJumpsToThePlayerDataAndRollsOnlyTheNewAmount) {
  Gain(100);
  // 1.6 s is past the pause but early in the roll of 100, as the three assertions below make sure.
  Frames(80, 0.02);
  ASSERT_EQ(counter->addRollerState, GeoCounter::Rolling);
  ASSERT_GT(counter->counterCurrent, 100);
  ASSERT_LT(counter->counterCurrent, 200);
  Gain(50);
  // Player data is 100 + 100 + 50 = 250. The total takes all of it at once, while the label still
  // announces the 50.
  EXPECT_EQ(counter->counterCurrent, 250);
  EXPECT_EQ(addLabel->text, "+ 50");
  EXPECT_EQ(counter->addRollerState, GeoCounter::Waiting);
  RunUntilIdle();
  EXPECT_EQ(counter->counterCurrent, 250) << "the roll ends on the player data's geo";
}

TEST_F(GeoCounterTest, ALossDuringAPendingGainCancelsItAndShowsTheTotalBeforeTheLoss) {
  Gain(30);
  Loss(10);
  // Player data is already 120 here; the 10 just lost is added back for display, and the roll then
  // brings 130 down to 120.
  EXPECT_EQ(counter->counterCurrent, 130);
  EXPECT_EQ(counter->addRollerState, GeoCounter::Idle);
  EXPECT_EQ(counter->takeCounter, -10);
  EXPECT_EQ(subLabel->text, "- 10");
  EXPECT_EQ(journal, (Strings{"icon:CHECK FIRST", "add:UP", "icon:CHECK FIRST", "icon:IDLE", "add:DOWN", "sub:UP"}));
  EXPECT_EQ(RunUntilIdle().back(), 120);
}

TEST_F(GeoCounterTest, ToZeroRollsDownAndShattersOrOnlyShattersAtZero) {
  counter->ToZero();
  const std::vector<int> shown = RunUntilIdle();
  // The roll ends at 0 although the player data still holds 100: ToZero changes the display, not
  // the player's geo.
  EXPECT_EQ(shown.back(), 0);
  EXPECT_EQ(shown[1], 96) << "100 steps down by 4";
  EXPECT_EQ(journal, (Strings{"icon:TO ZERO", "icon:SHATTER"}));
  journal.clear();
  counter->ToZero();
  EXPECT_FALSE(counter->toZero);
  EXPECT_EQ(journal, (Strings{"icon:SHATTER"}));
}

TEST_F(GeoCounterTest, NewSceneRefreshShowsThePlayerDataAndStopsEveryRoll) {
  Gain(40);
  counter->ToZero();
  pd->geo = 77;
  counter->NewSceneRefresh();
  EXPECT_EQ(counter->counterCurrent, 77);
  EXPECT_EQ(total->text, "77");
  EXPECT_FALSE(counter->toZero);
  EXPECT_EQ(counter->addRollerState, GeoCounter::Idle);
  // 4 s, well past the pause, so a gain or a roll to zero that was still pending would have moved
  // the total.
  Frames(200, 0.02);
  EXPECT_EQ(counter->counterCurrent, 77);
}

}  // namespace
