/*
 * Tests the walker's states, facing, speed and turns, the messages that trigger zones send it, and
 * the actions that steer it from a state machine. The walker's object carries a machine built from
 * JSON that reacts to events by entering a state of the same name, whose action writes that name
 * to a shared journal. A test lets frames pass or calls the walker, then compares its fields and
 * the journal taken since the last check. The journal outlives the objects, so it has to be
 * emptied between cases. A second fixture adds a trigger zone to the same world.
 */
#include "combat/Walker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/AlertRange.h"
#include "combat/LineOfSightDetector.h"
#include "combat/SendEnemyMessageTrigger.h"
#include "combat/SendFSMEventOnEntry.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "hero/HeroController.h"
#include "tests/combat/MoverWorld.h"

namespace walkertest {

// The static lives as long as the process and is shared by the machines of a test, so entries from
// different objects land in one list in the order they were noted.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes `text` to the journal on entry and finishes.
class Note : public engine::Action {
 public:
  std::string text;
  void OnEnter() override {
    Journal().push_back(text);
    Finish();
  }
};

}  // namespace walkertest

// ControlMachine finds the action by the name "WalkerNote" and fills `text` by its field name; a
// change to either must be made in that JSON as well.
REFLECT_ACTION_NAMED(walkertest::Note, engine::Action, "WalkerNote") { REFLECT_FIELD(text); }

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using walkertest::Journal;
using States = Walker::States;
using Strings = std::vector<std::string>;

// An entry serves as event name, state name and noted text at once, so a new event to record needs
// just one more entry.
const char* const kNoted[] = {"TURN RIGHT", "TURN LEFT", "GO RIGHT", "GO LEFT", "ENTERED"};

// A machine that notes the walker events from any state, and runs the walker action that
// `steer` (a state's action list) gives on the event "STEER".
std::string ControlMachine(const std::string& steer) {
  // The same list goes into every state, so an event is taken wherever the machine stands. That
  // includes the state it names: a second "GO LEFT" enters "GO LEFT" again and is noted again,
  // which the counts in the zone tests rely on.
  std::string transitions = R"([{"event": "STEER", "to": "Steer"})";
  for (const char* e : kNoted) transitions += std::string(R"(, {"event": ")") + e + R"(", "to": ")" + e + R"("})";
  transitions += "]";
  std::string json = R"({"name": "Walker Control", "startState": "Idle", "states": [)";
  json += R"({"name": "Idle", "transitions": )" + transitions + "}";
  // `steer` is pasted between the brackets as raw JSON, so it must be one or more whole action
  // objects separated by commas; an empty string gives a state without actions.
  json += R"(, {"name": "Steer", "actions": [)" + steer + R"(], "transitions": )" + transitions + "}";
  for (const char* e : kNoted) {
    json += std::string(R"(, {"name": ")") + e + R"(", "actions": [{"type": "WalkerNote", "fields": {"text": ")" + e +
            R"("}}], "transitions": )" + transitions + "}";
  }
  return json + "]}";
}

// What a test may vary about a walker. The defaults keep chance and timers out: a wait of 100 s
// before a pause outlasts the tests, and a turn leaves no cooldown. Tests name the fields in
// braces, and C++ wants those names in the order of declaration, so moving a field can break
// callers.
struct WalkerSetup {
  bool pauses = true;
  float pauseWait = 100.0f;
  float pauseTime = 0.1f;
  int turnAfterIdlePercentage = 0;
  float turnPause = 0.0f;
  bool ambush = false;
  bool startInactive = false;
  bool waitForHeroX = false;
  float waitHeroX = 0.0f;
  bool preventTurn = false;
  std::string turnClip = "Turn";
  std::string steer = {};
  Vec2 at = {};
};

class WalkerTest : public movertest::MoverTest {
 protected:
  void SetUp() override {
    MoverTest::SetUp();
    // Entries left by the test before would otherwise show up in the first Take.
    Journal().clear();
    using Wrap = SpriteAnimationClip::WrapMode;
    library->clips.push_back(Clip("Idle", 2, Wrap::Loop));
    library->clips.push_back(Clip("Turn Loop", 3, Wrap::Loop));
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.tag = "MainCamera";
    camera = &cam.AddComponent<engine::Camera>();
    PlaceCamera(Vec3(0.0f, 0.0f, 0.0f));
    // A long floor just under the walkers' feet (y = -0.5), so that the wall probe's lowest ray
    // does not graze it.
    Block(-40.0f, -1.5f, 40.0f, -0.55f);
  }

  void PlaceCamera(Vec3 at) { camera->Transform().SetPosition(at); }

  // A 1 x 1 walker standing on the floor, facing right, walking at 2 units per second.
  Walker& MakeWalker(const WalkerSetup& s) {
    // Built inactive, so that the body, animator, machine and all walker fields are in place
    // before the first enable.
    SceneObject& o = Inactive("Walker_1");
    o.SetLayer(11);
    o.Transform().SetPosition(Vec3(s.at.x, s.at.y, 0.0f));
    body = &AddKinematicBody(o);
    o.AddComponent<engine::BoxShape>();
    anim = &AddAnimator(o);
    EXPECT_TRUE(o.AddComponent<engine::Machine>().LoadFromJson(ControlMachine(s.steer)));
    Walker& w = o.AddComponent<Walker>();
    w.idleClip = "Idle";
    w.turnClip = s.turnClip;
    w.walkClip = "Walk";
    w.pauses = s.pauses;
    // Equal ends leave a random range no choice, so the pause times can be counted in frames.
    w.pauseWaitMin = w.pauseWaitMax = s.pauseWait;
    w.pauseTimeMin = w.pauseTimeMax = s.pauseTime;
    w.turnAfterIdlePercentage = s.turnAfterIdlePercentage;
    w.turnPause = s.turnPause;
    w.ambush = s.ambush;
    w.startInactive = s.startInactive;
    w.waitForHeroX = s.waitForHeroX;
    w.waitHeroX = s.waitHeroX;
    w.preventTurn = s.preventTurn;
    // With 1 for facing right, a local x scale of 1 means right and -1 means left in the checks
    // below.
    w.rightScale = 1.0f;
    w.walkSpeedL = -2.0f;
    w.walkSpeedR = 2.0f;
    o.SetActive(true);
    // `walker`, `body` and `anim` point at the latest walker. After it is destroyed they must not
    // be used until MakeWalker runs again.
    walker = &w;
    return w;
  }

  SceneObject& MakeHero(Vec2 at) {
    SceneObject& h = Inactive("Hero_1");
    h.Transform().SetPosition(Vec3(at));
    h.AddComponent<HeroController>();
    h.SetActive(true);
    // A bare hero parks itself out of the way as it starts; place it afterwards.
    Frames(1);
    h.Transform().SetPosition(Vec3(at));
    // Drops what the hero logged while starting, so that later log checks see just the walker.
    log.Clear();
    return h;
  }

  // The callers check the walker right after this without a frame between, so they count on the
  // event being handled inside SendEvent.
  void Steer() {
    engine::Machine* m = walker->Object().Get<engine::Machine>();
    m->SendEvent("STEER");
  }

  // Empties the journal as it reads it, so a check covers the time since the last Take.
  Strings Take() {
    Strings taken = Journal();
    Journal().clear();
    return taken;
  }

  // Frames until the walker leaves the turn, at most `limit`; -1 when it never does.
  int UntilNotTurning(int limit = 100) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (walker->state != States::Turning) return i;
    }
    return -1;
  }

  engine::Camera* camera = nullptr;
  Walker* walker = nullptr;
  engine::Body2D* body = nullptr;
  SpriteAnimator* anim = nullptr;
};

TEST_F(WalkerTest, TheCameraWithinSixtyUnitsWakesTheWalker) {
  struct Row {
    Vec3 camera;
    bool wakes;
  };
  // The limit is exclusive and depth counts: 60 along x or z alone does not wake it. In the last
  // row 36² + 47.9² is about 3590, a distance of 59.92, which does.
  const Row rows[] = {{Vec3(60.0f, 0.0f, 0.0f), false}, {Vec3(59.9f, 0.0f, 0.0f), true},
                      {Vec3(0.0f, 0.0f, -60.0f), false}, {Vec3(0.0f, 36.0f, -47.9f), true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.camera.x + row.camera.z);
    PlaceCamera(row.camera);
    log.Clear();
    Walker& w = MakeWalker({});
    Frames(1);
    // This room has no camera hub: the walker's start says so and uses the main camera.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              Strings{"Couldn't find GameCameras, make sure one exists in the scene."});
    if (row.wakes) {
      EXPECT_EQ(w.state, States::Walking);
      EXPECT_EQ(w.currentFacing, 1);
      EXPECT_FLOAT_EQ(body->Velocity().x, 2.0f);
      EXPECT_TRUE(anim->IsPlaying("Walk"));
      EXPECT_EQ(Take(), Strings{}) << "a walker with pauses starts walking without a turn";
    } else {
      EXPECT_EQ(w.state, States::WaitingForConditions);
      EXPECT_FLOAT_EQ(body->Velocity().x, 0.0f);
    }
    // The frame after Destroy lets the object go before the next row builds its own walker.
    engine::Destroy(w.Object());
    Frames(1);
  }
}

TEST_F(WalkerTest, WaitsOnceForTheHeroNearWaitHeroX) {
  SceneObject& hero = MakeHero(Vec2(5.0f, 0.0f));
  // The hero starts 5 units from x = 10. At 9 the distance is exactly 1 and still too far; at 10.5
  // it is 0.5 and the walker starts.
  Walker& w = MakeWalker({.waitForHeroX = true, .waitHeroX = 10.0f, .at = Vec2(0.0f, 0.0f)});
  Frames(3);
  EXPECT_EQ(w.state, States::WaitingForConditions);
  hero.Transform().SetPosition(Vec3(9.0f, 0.0f, 0.0f));
  Frames(2);
  EXPECT_EQ(w.state, States::WaitingForConditions) << "exactly 1 unit away is not near";
  hero.Transform().SetPosition(Vec3(10.5f, 0.0f, 0.0f));
  Frames(1);
  EXPECT_EQ(w.state, States::Walking);
  hero.Transform().SetPosition(Vec3(30.0f, 0.0f, 0.0f));
  Frames(2);
  EXPECT_EQ(w.state, States::Walking) << "the hero may leave again";
}

// Ambush and start-inactive walkers keep waiting; StartWalker without a direction starts them
// in their facing and clears start-inactive.
TEST_F(WalkerTest, AmbushAndStartInactiveWaitUntilStarted) {
  for (bool ambush : {true, false}) {
    SCOPED_TRACE(ambush);
    Walker& w = MakeWalker({.ambush = ambush,
                            .startInactive = !ambush,
                            .steer = R"({"type": "StartWalker", "fields": {"walkRight": {"none": true}}})"});
    // Turned to face left while waiting, so a start without a direction has to read the facing
    // from the scale: -1 and a speed of -2.
    w.Object().Transform().SetLocalScale(Vec3(-1.0f, 1.0f, 1.0f));
    Frames(5);
    EXPECT_EQ(w.state, States::WaitingForConditions);
    Steer();
    EXPECT_EQ(w.state, States::Walking);
    EXPECT_EQ(w.currentFacing, -1);
    EXPECT_FALSE(w.startInactive);
    EXPECT_FLOAT_EQ(body->Velocity().x, -2.0f);
    engine::Destroy(w.Object());
    Frames(1);
  }
}

// After a turn begins, walls are not tested again until turnPause has passed.
TEST_F(WalkerTest, TheTurnCooldownHoldsOffASecondTurn) {
  // The near faces lie 1.2 units to either side of the walker's start. A turn takes about 0.3 s,
  // so without the cooldown the left wall would turn it back after some 15 frames instead of about
  // 50.
  Block(1.2f, -0.5f, 2.2f, 2.0f);
  Block(-2.2f, -0.5f, -1.2f, 2.0f);
  Walker& w = MakeWalker({.turnPause = 1.0f});
  Frames(1);
  ASSERT_EQ(Take(), Strings{"TURN LEFT"}) << "the wall lies within the probe at once";
  int frames = 0;
  while (Journal().empty() && frames < 200) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(Take(), Strings{"TURN RIGHT"});
  // 1 s of 0.02 s frames; the count-down may land on either side of 0 by rounding.
  EXPECT_GE(frames, 49);
  EXPECT_LE(frames, 51);
  EXPECT_EQ(w.state, States::Turning);
}

TEST_F(WalkerTest, APauseEndsInATurnByTheTurnPercentage) {
  struct Row {
    int percentage;
    Strings events;
    int facing;
  };
  // 0 and 100 percent make the random choice certain both ways.
  const Row rows[] = {{0, {}, 1}, {100, {"TURN LEFT"}, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.percentage);
    // 0.1 s is 5 frames; the steps of 6 below leave one frame for rounding.
    Walker& w = MakeWalker({.pauseWait = 0.1f, .pauseTime = 0.1f, .turnAfterIdlePercentage = row.percentage});
    Frames(1);
    EXPECT_EQ(w.state, States::Walking);
    Frames(6);
    EXPECT_EQ(w.state, States::Stopped);
    EXPECT_EQ(w.stopReason, Walker::StopReasons::Bored);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(body->Velocity().x, 0.0f);
    Frames(6);
    EXPECT_EQ(Take(), row.events);
    // Long enough for the turn of about 15 frames, but short of the further 5 of walking and 5 of
    // pause after which the walker at 100 percent would turn again.
    Frames(20);
    EXPECT_EQ(w.currentFacing, row.facing);
    engine::Destroy(w.Object());
    Frames(1);
    Take();
  }
}

// An outside stop leaves the velocity and clip alone and ignores go messages and zones;
// StartWalker restarts it.
TEST_F(WalkerTest, AControlledStopIgnoresGoMessages) {
  Walker& w = MakeWalker({.steer = R"({"type": "StopWalker"})"});
  Frames(2);
  ASSERT_EQ(w.state, States::Walking);
  Steer();
  EXPECT_EQ(w.state, States::Stopped);
  EXPECT_EQ(w.stopReason, Walker::StopReasons::Controlled);
  EXPECT_FLOAT_EQ(body->Velocity().x, 2.0f);
  EXPECT_TRUE(anim->IsPlaying("Walk"));
  w.RecieveGoMessage(-1);
  // The same message by the zone's own route, called directly so that no zone has to be built.
  SendEnemyMessageTrigger::SendWalkerGoInDirection(&w.Object(), -1);
  Frames(3);
  EXPECT_EQ(w.state, States::Stopped);
  EXPECT_EQ(Take(), Strings{});

  // A second machine on the same object starts the walker again, while the first one keeps noting
  // its events.
  engine::Machine& m = w.Object().AddComponent<engine::Machine>();
  ASSERT_TRUE(m.LoadFromJson(R"({"name": "Start", "startState": "Wait", "states": [
      {"name": "Wait", "transitions": [{"event": "GO", "to": "Go"}]},
      {"name": "Go", "actions": [{"type": "StartWalker", "fields": {"walkRight": false}}]}]})"));
  // Lets the new machine enter "Wait" first, the state that listens for "GO".
  Frames(1);
  m.SendEvent("GO");
  EXPECT_EQ(w.state, States::Turning);
  EXPECT_EQ(w.turningFacing, -1);
  EXPECT_EQ(Take(), Strings{"TURN LEFT"});
}

// Go toward the end of a running turn leaves it running; Go back to the old facing ends it.
TEST_F(WalkerTest, GoDuringATurn) {
  Walker& w = MakeWalker({});
  Frames(2);
  w.Go(-1);
  ASSERT_EQ(w.state, States::Turning);
  EXPECT_EQ(Take(), Strings{"TURN LEFT"});
  w.Go(-1);
  EXPECT_EQ(w.state, States::Turning);
  EXPECT_FLOAT_EQ(body->Velocity().x, 0.0f);
  // The walker had not flipped yet, so going back needs no new turn: scale and facing are
  // unchanged and no event is sent.
  w.Go(1);
  EXPECT_EQ(w.state, States::Walking);
  EXPECT_EQ(w.currentFacing, 1);
  EXPECT_FLOAT_EQ(body->Velocity().x, 2.0f);
  EXPECT_FLOAT_EQ(w.Transform().LocalScale().x, 1.0f);
  EXPECT_EQ(Take(), Strings{});

  // CancelTurn also walks on in the facing before the turn.
  w.Go(-1);
  w.CancelTurn();
  EXPECT_EQ(w.state, States::Walking);
  EXPECT_EQ(w.currentFacing, 1);
}

TEST_F(WalkerTest, SetWalkerFacingInATurnChangesWhereTheTurnEnds) {
  Walker& w = MakeWalker({.steer = R"({"type": "SetWalkerFacing", "fields": {"walkRight": true}})"});
  Frames(2);
  w.Go(-1);
  ASSERT_EQ(w.turningFacing, -1);
  Steer();
  EXPECT_EQ(w.state, States::Turning);
  // The turn keeps running but now ends facing right, so the current facing becomes the opposite,
  // -1. When the clip is over the walker takes on 1, as if it had turned from the left.
  EXPECT_EQ(w.turningFacing, 1);
  EXPECT_EQ(w.currentFacing, -1);
  EXPECT_GT(UntilNotTurning(), 0);
  EXPECT_EQ(w.state, States::Walking);
  EXPECT_EQ(w.currentFacing, 1);
  EXPECT_FLOAT_EQ(body->Velocity().x, 2.0f);
  EXPECT_FLOAT_EQ(w.Transform().LocalScale().x, 1.0f);
}

TEST_F(WalkerTest, PreventTurnTurnsAtOnceWithoutEventsOrCooldown) {
  // The 5 s pause is there to be seen: had this turn started a cooldown, turnCooldownRemaining
  // would still be close to 5 below.
  Walker& w = MakeWalker({.turnPause = 5.0f, .preventTurn = true});
  Frames(2);
  w.Go(-1);
  EXPECT_EQ(w.state, States::Walking);
  EXPECT_EQ(w.currentFacing, -1);
  EXPECT_FLOAT_EQ(w.Transform().LocalScale().x, -1.0f);
  EXPECT_FLOAT_EQ(body->Velocity().x, -2.0f);
  EXPECT_LE(w.turnCooldownRemaining, 0.0f);
  Frames(2);
  EXPECT_EQ(Take(), Strings{});
}

// A turn clip that loops still ends the turn after one play-through (0.3 s); so does a clip
// that ends by itself.
TEST_F(WalkerTest, ATurnEndsAfterOnePlayThroughOfItsClip) {
  for (const char* clip : {"Turn", "Turn Loop"}) {
    SCOPED_TRACE(clip);
    Walker& w = MakeWalker({.turnClip = clip});
    Frames(2);
    w.Go(-1);
    const int frames = UntilNotTurning();
    // 0.3 s is 15 frames; the window allows for rounding and for the frame in which the end is
    // noticed.
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 17);
    EXPECT_EQ(w.currentFacing, -1);
    EXPECT_FLOAT_EQ(body->Velocity().x, -2.0f);
    engine::Destroy(w.Object());
    Frames(1);
  }
}

// A hero behind the walker turns it when the detector sees it and the zone holds it.
TEST_F(WalkerTest, TurnsTowardAHeroItSeesBehindIt) {
  MakeHero(Vec2(-4.0f, 0.0f));
  Walker& w = MakeWalker({});
  SceneObject& eyes = SceneObject::Create("Eyes");
  LineOfSightDetector& detector = eyes.AddComponent<LineOfSightDetector>();
  AlertRange& range = eyes.AddComponent<AlertRange>();
  // The eyes are an object of their own, so the walker knows the detector and the range just
  // through these two pointers.
  w.lineOfSightDetector = &detector;
  w.alertRange = &range;
  Frames(3);
  EXPECT_EQ(w.state, States::Walking) << "the zone does not hold the hero";
  // Set by hand in place of a real zone. It is the one thing that changes between the two checks,
  // so sight alone was not enough to turn the walker.
  range.isHeroInRange = true;
  Frames(2);
  EXPECT_EQ(w.state, States::Turning);
  EXPECT_EQ(Take(), Strings{"TURN LEFT"});
}

// Walking off the floor's end turns the walker before the ledge.
TEST_F(WalkerTest, TurnsAtALedge) {
  // The floor ends at x = 40, and 1 unit ahead of 39.7 is 40.7, past the edge.
  Walker& w = MakeWalker({.at = Vec2(39.7f, 0.0f)});
  Frames(1);
  EXPECT_EQ(Take(), Strings{"TURN LEFT"}) << "the probe 1 unit ahead finds no floor";
  EXPECT_EQ(w.state, States::Turning);
}

// Adds a zone that sends its event to what stays inside it. The zone spans x 8..12 and y -2..2, so
// the floor, whose top is at -0.55, lies partly in it and counts as one of its colliders; the
// expectations below allow for that.
class EnemyMessageTest : public WalkerTest {
 protected:
  // A kinematic trigger zone 4 x 4 at x = 10.
  SceneObject& MakeZone(const std::string& eventName, bool viaMachine) {
    SceneObject& z = Inactive("Zone_1");
    z.Transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    AddKinematicBody(z);
    z.AddComponent<engine::BoxShape>().SetSize(Vec2(4.0f, 4.0f));
    z.Get<engine::BoxShape>()->SetTrigger(true);
    // The event name can reach the zone in two ways: through the "Event" variable of a machine
    // called "enemy_message", or straight through the field. Both are set up before the zone is
    // switched on.
    if (viaMachine) {
      EXPECT_TRUE(z.AddComponent<engine::Machine>().LoadFromJson(
          R"({"name": "enemy_message", "variables": [{"type": "string", "name": "Event", "value": ")" + eventName +
          R"("}], "states": [{"name": "Idle"}]})"));
    }
    zone = &z.AddComponent<SendEnemyMessageTrigger>();
    if (!viaMachine) zone->eventName = eventName;
    z.SetActive(true);
    return z;
  }

  SendEnemyMessageTrigger* zone = nullptr;
};

// An enemy with two colliders inside the zone gets the event once per physics step, and the
// machine that held the event is switched off.
TEST_F(EnemyMessageTest, TwoCollidersGetOneEventPerStep) {
  SceneObject& z = MakeZone("GO RIGHT", true);
  Walker& w = MakeWalker({.at = Vec2(10.0f, 0.0f)});
  auto& second = w.Object().AddComponent<engine::BoxShape>();
  // Shifted up by half a unit, the second box still overlaps the zone, so both colliders of the
  // one body are inside.
  second.SetOffset(Vec2(0.0f, 0.5f));
  Frames(1);
  EXPECT_EQ(zone->eventName, "GO RIGHT");
  EXPECT_FALSE(z.Get<engine::Machine>()->Enabled());
  Take();
  // Five frames are five physics steps: one event a step gives 5 entries, one a collider would
  // give 10. The walker moves 0.04 a frame and stays well inside the zone.
  Frames(5);
  EXPECT_EQ(Take(), Strings(5, "GO RIGHT"));
  EXPECT_EQ(w.state, States::Walking);
  EXPECT_EQ(w.currentFacing, 1);
}

// "GO LEFT" turns a walker; a staying collider without a body counts as its own object.
TEST_F(EnemyMessageTest, GoLeftTurnsTheWalkerAndBodilessCollidersAreTheirOwnEnemy) {
  MakeZone("GO LEFT", false);
  Walker& w = MakeWalker({.turnPause = 10.0f, .at = Vec2(9.0f, 0.0f)});
  SceneObject& post = SceneObject::Create("Post_1");
  post.Transform().SetPosition(Vec3(11.0f, 0.0f, 0.0f));
  post.AddComponent<engine::BoxShape>().SetSize(Vec2(0.5f, 0.5f));
  // Gives the post a machine of its own, so that the events it receives reach the journal too.
  ASSERT_TRUE(post.AddComponent<engine::Machine>().LoadFromJson(ControlMachine("")));
  Frames(1);
  EXPECT_EQ(Take(), Strings{}) << "the first step of a stay only begins it";
  Frames(2);
  const Strings events = Take();
  // "GO LEFT" arrives again on the second step, but a turn already running that way is not started
  // anew.
  EXPECT_EQ(std::count(events.begin(), events.end(), "TURN LEFT"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "GO LEFT"), 4) << "walker and post, 2 steps";
  // The floor is its own enemy too (it reaches into the zone).
  EXPECT_EQ(zone->enteredEnemies.size(), 3u);
  EXPECT_EQ(w.turningFacing, -1);
}

TEST_F(EnemyMessageTest, AnEmptyEventSendsNothing) {
  MakeZone("", false);
  Walker& w = MakeWalker({.at = Vec2(10.0f, 0.0f)});
  Frames(3);
  EXPECT_EQ(Take(), Strings{});
  EXPECT_EQ(w.state, States::Walking);
}

TEST_F(EnemyMessageTest, EntryIsForwardedToOneMachine) {
  SceneObject& holder = SceneObject::Create("Holder");
  engine::Machine& m = holder.AddComponent<engine::Machine>();
  ASSERT_TRUE(m.LoadFromJson(ControlMachine("")));
  // With an empty event the zone's own trigger stays silent, so "ENTERED" can come just from the
  // entry component.
  SceneObject& z = MakeZone("", false);
  auto& entry = z.AddComponent<SendFSMEventOnEntry>();
  entry.fsm = &m;
  entry.fsmEvent = "ENTERED";
  // Starts far outside the zone, so the first entry is the floor's alone; the walker's own entry
  // follows when it is moved in.
  MakeWalker({.at = Vec2(20.0f, 0.0f)});
  Frames(2);
  EXPECT_EQ(Take(), Strings{"ENTERED"}) << "the floor reaches into the zone: any collider counts";
  walker->Object().Transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  Frames(3);
  EXPECT_EQ(Take(), Strings{"ENTERED"}) << "once, on entry";
}

// The walker actions as scene data names them, each run once from the "Steer" state.
TEST_F(WalkerTest, WalkerActionsFromSceneDataSteerTheWalker) {
  // `before` may be null for an action that needs no preparation; `check` runs right after the
  // action.
  struct Row {
    const char* steer;
    std::function<void(Walker&)> before;
    std::function<void(Walker&)> check;
  };
  const Row rows[] = {
      {R"({"type": "CancelWalkerTurn"})", [](Walker& w) { w.Go(-1); },
       [this](Walker& w) {
         EXPECT_EQ(w.state, States::Walking) << "walks on instead of turning";
         EXPECT_EQ(w.currentFacing, 1);
         EXPECT_FLOAT_EQ(body->Velocity().x, 2.0f);
       }},
      {R"({"type": "SetWalkerSpeed", "fields": {"walkSpeedL": -3}})", nullptr,
       [this](Walker& w) {
         EXPECT_FLOAT_EQ(w.walkSpeedL, -3.0f);
         EXPECT_FLOAT_EQ(w.walkSpeedR, 2.0f) << "a speed left as none keeps the walker's";
         w.Go(-1);
         // Stops the check if the turn does not end, since the new left speed shows just once the
         // walker walks again.
         ASSERT_GT(UntilNotTurning(), 0);
         EXPECT_FLOAT_EQ(body->Velocity().x, -3.0f) << "the next walk uses the new speed";
       }},
      {R"({"type": "SetWalkerStartInactive", "fields": {"startInactive": true}})", nullptr,
       [this](Walker& w) {
         EXPECT_TRUE(w.startInactive);
         // Waits afresh although the camera is near enough to wake a walker at once, so
         // startInactive is what holds it.
         w.BeginWaitingForConditions();
         Frames(5);
         EXPECT_EQ(w.state, States::WaitingForConditions) << "held until started";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.steer);
    Walker& w = MakeWalker({.steer = row.steer});
    Frames(2);
    ASSERT_EQ(w.state, States::Walking);
    if (row.before) row.before(w);
    Steer();
    row.check(w);
    engine::Destroy(w.Object());
    Frames(1);
  }
}

TEST_F(WalkerTest, AnEveryFrameWalkerActionHoldsItsValueUntilTheWalkerIsGone) {
  Walker& w = MakeWalker({.steer = R"({"type": "SetWalkerSpeed", "fields": {"walkSpeedR": 5, "everyFrame": true}})"});
  Frames(2);
  Steer();
  EXPECT_FLOAT_EQ(w.walkSpeedR, 5.0f);
  // A value from elsewhere lasts just until the action runs again in the next frame.
  w.walkSpeedR = 9.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(w.walkSpeedR, 5.0f) << "applied again the next frame";
  engine::Machine* m = w.Object().Get<engine::Machine>();
  EXPECT_EQ(m->ActiveStateName(), "Steer") << "an every-frame action does not finish";
  // Removes the walker component and leaves its object and machine alive, so the action goes on
  // running each frame without a target. It must neither throw nor leave its state.
  engine::DestroyNow(w);
  Frames(3);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
  EXPECT_EQ(m->ActiveStateName(), "Steer");
}

}  // namespace
