/*
 * Checks which area title a room controller puts on the HUD, when it appears, and what the visit
 * records in the player data. SetUp installs fresh PlayerData and a title with its machine; Room
 * then builds a controller beside a filled settings machine and switches it on. Frames moves the
 * clock past the pause, and the tests read the outcome from the title object's active flag, the
 * variables of the title's machine, and PlayerData. Visited flags and the current area decide
 * between a large title, a small one and none, so the tests set them before they call Room.
 */
#include "ui/hud/AreaTitleController.h"

#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "foundation/FSMUtility.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "tests/support/TestWorld.h"
#include "ui/hud/AreaTitle.h"

namespace {

using engine::SceneObject;
using engine::VarType;

// The HUD title with its machine, and a room controller whose settings machine the test
// fills. The controller does not wait for the hero unless a test says so; pauses are 0.5 s.
class AreaTitleTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The test keeps its own share of the data, so it can set flags before a room starts and read
    // back what the controller wrote to the same object.
    pd = std::make_shared<PlayerData>();
    PlayerData::instance(pd);
    SceneObject& titleObject = SceneObject::Create("Area Title");
    // The machine and its variables go on before the AreaTitle, so they are there whenever that
    // component first looks for them.
    titleMachine = &titleObject.AddComponent<engine::Machine>();
    titleMachine->SetName("Area Title Control");
    titleMachine->AddState("Idle");
    titleMachine->SetStartState("Idle");
    titleMachine->Variables().Add("Visited", VarType::Bool);
    titleMachine->Variables().Add("NPC Title", VarType::Bool);
    titleMachine->Variables().Add("Display Right", VarType::Bool);
    titleMachine->Variables().Add("Area Event", VarType::String);
    title = &titleObject.AddComponent<AreaTitle>();
    // One frame lets the title start, after which its object is inactive. The tests build on that:
    // when TitleShown turns true, a controller has switched the title on.
    Frames(1, 0.1);
  }
  void TearDown() override {
    // PlayerData is reached through a static instance, which would outlive the test if it were not
    // cleared here.
    PlayerData::instance(nullptr);
    EngineTest::TearDown();
  }

  // A room controller reading `areaEvent` and the flags from its settings machine.
  AreaTitleController& Room(const std::string& areaEvent, bool onlyOnRevisit = false,
                            const std::string& doorTrigger = "") {
    SceneObject& room = SceneObject::Create("Area Title Controller");
    // The room stays inactive while it is built. In an active room the controller could start as
    // soon as it is added, before waitForHeroInPosition is cleared below.
    room.SetActive(false);
    engine::Machine& settings = room.AddComponent<engine::Machine>();
    settings.SetName("Area Title Controller");
    settings.AddState("Idle");
    settings.SetStartState("Idle");
    // Variables are declared before the setters below name them. "Wait for Trigger" is declared
    // but given no value, so it keeps its default.
    for (const char* name : {"Area Event", "Door Trigger"}) settings.Variables().Add(name, VarType::String);
    for (const char* name : {"Display Right", "Only On Revisit", "Wait for Trigger"}) {
      settings.Variables().Add(name, VarType::Bool);
    }
    for (const char* name : {"Unvisited Pause", "Visited Pause"}) settings.Variables().Add(name, VarType::Float);
    FSMUtility::SetString(&settings, "Area Event", areaEvent);
    FSMUtility::SetString(&settings, "Door Trigger", doorTrigger);
    // True for each room made here, so a "Display Right" that still reads false on the title's
    // machine shows that the controller did not pass the side on.
    FSMUtility::SetBool(&settings, "Display Right", true);
    FSMUtility::SetBool(&settings, "Only On Revisit", onlyOnRevisit);
    // Both pauses are equal, so the frame counts hold for first visits and revisits alike: at 0.1
    // s a frame, the pause is over after five or six frames.
    FSMUtility::SetFloat(&settings, "Unvisited Pause", 0.5f);
    FSMUtility::SetFloat(&settings, "Visited Pause", 0.5f);
    auto& controller = room.AddComponent<AreaTitleController>();
    controller.waitForHeroInPosition = false;
    room.SetActive(true);
    return controller;
  }

  bool TitleShown() const { return title->Object().OwnActive(); }
  std::string TitleKey() const { return FSMUtility::GetString(titleMachine, "Area Event"); }
  bool TitleVisited() const { return FSMUtility::GetBool(titleMachine, "Visited"); }

  std::shared_ptr<PlayerData> pd;
  engine::Machine* titleMachine = nullptr;
  AreaTitle* title = nullptr;
};

TEST_F(AreaTitleTest, TheTitleWaitsInactiveAsTheInstance) {
  EXPECT_EQ(AreaTitle::instance.Get(), title);
  EXPECT_FALSE(TitleShown());
}

// The controller decides in its first frame, setting played, but the title follows after the
// pause: 0.1 s in it is still hidden, and after five more frames (0.6 s in total) it is up.
// "Visited" false on the title's machine selects the large form.
TEST_F(AreaTitleTest, AFirstVisitShowsTheLargeTitleAfterThePauseAndMarksTheArea) {
  AreaTitleController& room = Room("FUNGUS");
  Frames(1, 0.1);
  EXPECT_TRUE(room.played);
  EXPECT_FALSE(TitleShown()) << "the pause runs first";
  Frames(5, 0.1);
  EXPECT_TRUE(TitleShown());
  EXPECT_FALSE(TitleVisited());
  EXPECT_EQ(TitleKey(), "FUNGUS");
  EXPECT_FALSE(FSMUtility::GetBool(titleMachine, "Display Right")) << "left alone on a first visit";
  EXPECT_TRUE(pd->visitedFungus);
  EXPECT_EQ(pd->currentArea, 5);
}

TEST_F(AreaTitleTest, ARevisitShowsTheSmallTitleOnTheChosenSide) {
  // The flag alone makes this a revisit. currentArea must differ from 5, the id FUNGUS writes, or
  // the room would count as the current area and show nothing.
  pd->visitedFungus = true;
  Room("FUNGUS");
  Frames(7, 0.1);
  EXPECT_TRUE(TitleShown());
  EXPECT_TRUE(TitleVisited());
  EXPECT_TRUE(FSMUtility::GetBool(titleMachine, "Display Right"));
  EXPECT_EQ(pd->currentArea, 5);
}

TEST_F(AreaTitleTest, RoomsThatShowNothing) {
  struct Case {
    const char* name;
    const char* areaEvent;
    bool onlyOnRevisit;
    const char* doorTrigger;
    // Prepares the player data for one case. It runs on data that was just reset, so it sets no
    // more than its case depends on.
    std::function<void(PlayerData&)> data;
  };
  const Case cases[] = {
      {"the current area again", "FUNGUS", false, "", [](PlayerData& d) {
         d.visitedFungus = true;
         d.currentArea = 5;
       }},
      {"a first visit with onlyOnRevisit", "FUNGUS", true, "", [](PlayerData&) {}},
      {"a wrong door", "FUNGUS", false, "left1", [](PlayerData&) {}},
      {"the pass before the crossroads", "KINGSPASS", false, "", [](PlayerData&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *pd = PlayerData();
    // The reset above assigns through the pointer, so the installed instance stays the same object
    // and flags from the previous case are gone.
    c.data(*pd);
    AreaTitleController& room = Room(c.areaEvent, c.onlyOnRevisit, c.doorTrigger);
    // Eight frames are 0.8 s, well past the 0.5 s pause, so a title that was merely late would be
    // caught too.
    Frames(8, 0.1);
    EXPECT_FALSE(TitleShown());
    EXPECT_FALSE(room.Object().OwnActive()) << "the controller switches itself off";
    if (c.onlyOnRevisit) {
      EXPECT_FALSE(pd->visitedFungus) << "nothing is marked visited";
    }
  }
}

TEST_F(AreaTitleTest, SubAreasAlwaysShowSmall) {
  pd->currentArea = 0;
  // This flag is what lets KINGSPASS show: with untouched data the same key appears among the
  // rooms that show nothing.
  pd->visitedCrossroads = true;
  Room("KINGSPASS");
  Frames(7, 0.1);
  EXPECT_TRUE(TitleShown());
  EXPECT_TRUE(TitleVisited());
  EXPECT_EQ(TitleKey(), "KINGSPASS");
}

// The infected state swaps the key, both on the controller and on the title's machine, while the
// bookkeeping stays that of the plain area: id 2 and visitedCrossroads.
TEST_F(AreaTitleTest, TheInfectedCrossroadsSendsItsOwnKeyButKeepsTheAreasIdAndFlag) {
  pd->crossroadsInfected = true;
  AreaTitleController& room = Room("CROSSROADS");
  Frames(7, 0.1);
  EXPECT_EQ(TitleKey(), "CROSSROADS_INF");
  EXPECT_EQ(room.areaEvent, "CROSSROADS_INF");
  EXPECT_EQ(pd->currentArea, 2);
  EXPECT_TRUE(pd->visitedCrossroads);
}

// A key missing from the area list is not an error: the controller logs a warning and makes up a
// sub-area, which shows small like the other sub-areas and carries the key unchanged.
TEST_F(AreaTitleTest, AnUnknownKeyShowsASmallTitleWithThatKey) {
  Room("SECRET_GARDEN");
  Frames(7, 0.1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "No area with identifier \"SECRET_GARDEN\" found in area list. Creating default SubArea."));
  EXPECT_TRUE(TitleShown());
  EXPECT_TRUE(TitleVisited());
  EXPECT_EQ(TitleKey(), "SECRET_GARDEN");
}

// Room gives HIVE the same 0.5 s pauses as the others, so a title after a single frame means the
// pause was skipped. COLOSSEUM, checked the same way, is still hidden after one frame.
TEST_F(AreaTitleTest, TheHiveShowsAtOnceAndTheColosseumAfterThePause) {
  Room("HIVE");
  Frames(1, 0.1);
  EXPECT_TRUE(TitleShown()) << "no pause in the hive";
  EXPECT_FALSE(TitleVisited());
  EXPECT_TRUE(pd->visitedHive);

  // Hides the title and resets the current area, so that nothing the hive left behind can decide
  // the second half.
  title->Object().SetActive(false);
  pd->seenColosseumTitle = true;
  pd->currentArea = 0;
  Room("COLOSSEUM");
  Frames(1, 0.1);
  EXPECT_FALSE(TitleShown());
  Frames(6, 0.1);
  EXPECT_TRUE(TitleShown());
  EXPECT_TRUE(TitleVisited()) << "seen before: the small title";
}

// The colosseum goes by seenColosseumTitle: unset, the title is large and the flag is written; set
// beforehand, as in the test above, the title is small.
TEST_F(AreaTitleTest, TheColosseumIsLargeOnFirstSightAndRemembersIt) {
  Room("COLOSSEUM");
  Frames(7, 0.1);
  EXPECT_TRUE(TitleShown());
  EXPECT_FALSE(TitleVisited());
  EXPECT_TRUE(pd->seenColosseumTitle);
}

TEST_F(AreaTitleTest, PlaysOnceWhenTheHeroIsInPositionAndDropsTheSubscription) {
  // The hero exists before the room is switched on, so the controller has an event to subscribe to
  // when it starts.
  SceneObject& heroObject = SceneObject::Create("Hero");
  heroObject.tag = "Player";
  HeroController& hero = heroObject.AddComponent<HeroController>();
  SceneObject& room = SceneObject::Create("Room");
  room.SetActive(false);
  // This room gets no settings machine, hence the logged error. It also leaves
  // waitForHeroInPosition at its default, which makes the controller wait for the hero.
  auto& controller = room.AddComponent<AreaTitleController>();
  room.SetActive(true);
  Frames(1, 0.1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No FSM attached to Room to get data from!"));
  EXPECT_FALSE(controller.played) << "waits for the hero";
  EXPECT_FALSE(hero.heroInPosition.Empty());
  // Raising the event plays the title inside the call, with no frame in between, and the
  // controller takes its handler off again, so a second raise would not reach it.
  hero.heroInPosition.Raise(false);
  EXPECT_TRUE(controller.played);
  EXPECT_TRUE(hero.heroInPosition.Empty());
  controller.Play();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "No area with identifier \"\" found in area list. Creating default SubArea."));
}

}  // namespace
