/*
 * Tests a lift car that hides chain links as it climbs, and an animated chain that runs up, down
 * or pauses. For the car, a helper builds links and stops before waking it; a test then moves it,
 * runs a step and reads the links back as ones and zeros. For the chain, three animators are read
 * as clip, frame and pause mark, first after direct calls, then after actions run by state
 * machines loaded from JSON. The links and animators lists carry the objects from the helpers to
 * those readings.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/Variant.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/sprites/ToolkitSprite.h"

#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "tests/support/SpriteClips.h"
#include "tests/world/PlatformsTestKit.h"
#include "world/platforms/LiftChain.h"
#include "world/platforms/RuinsLift.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vec3;

class LiftsTest : public worldtest::PlatformsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because library and collection belong to the base fixture and
    // are used right below.
    PlatformsTest::SetUp();
    // Looping chain clips of 4 frames at 10 frames a second: a frame every 5 steps.
    for (const char* name : {"Chain Up", "Chain Down"}) {
      // The sheet holds three sprites: the fourth frame shows the first again.
      library->clips.push_back(
          testsupport::MakeClip(name, collection, 4, 10.0f, SpriteAnimationClip::WrapMode::Loop, {}, 3));
    }
  }

  // A lift car at `carY` with `stops`, whose chain parent holds one link at each of `linkYs`
  // (world y, in that child order).
  RuinsLift& Lift(std::vector<float> stops, const std::vector<float>& linkYs, float carY) {
    SceneObject& chainParent = SceneObject::Create("Chains");
    for (size_t i = 0; i < linkYs.size(); ++i)
      links.push_back(&Link(chainParent, "Link " + std::to_string(i), linkYs[i]));
    SceneObject& car = SceneObject::CreateIn(engine::World::ActiveScene(), "Lift Car", false);
    car.Transform().SetPosition(Vec3(0, carY, 0));
    RuinsLift& lift = car.AddComponent<RuinsLift>();
    // Stops and chain parent are filled in while the car is asleep, so the lift has both when it
    // wakes.
    lift.stopPositions = std::move(stops);
    lift.chainsParent = engine::Ref<SceneObject>(&chainParent);
    car.SetActive(true);
    return lift;
  }
  static SceneObject& Link(SceneObject& parent, const std::string& name, float y) {
    SceneObject& link = SceneObject::Create(name);
    link.Transform().SetParent(&parent.Transform(), false);
    link.Transform().SetPosition(Vec3(0, y, 0));
    return link;
  }
  // Which of `links` are active, as a string of 1 and 0 in their creation order.
  std::string Shown() const {
    std::string s;
    for (const SceneObject* link : links) s += link->OwnActive() ? '1' : '0';
    return s;
  }
  void MoveCar(RuinsLift& lift, float y) {
    lift.Transform().SetPosition(Vec3(0, y, 0));
    Step1();
  }

  // A chain object with three sprite animators (one on itself, two on children).
  LiftChain& Chain() {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Lift Chain", false);
    // Without this, a second chain in one test would leave six animators here, and Playing could
    // not match the three readings from All.
    animators.clear();
    for (const char* name : {"Left", "Right"}) {
      SceneObject& child = SceneObject::Create(name);
      child.Transform().SetParent(&o.Transform(), false);
      child.AddComponent<engine::ToolkitSprite>().SetSprite(collection, 0);
      SpriteAnimator& animator = child.AddComponent<SpriteAnimator>();
      animator.library = engine::Ref<SpriteAnimation>(library.get());
      animators.push_back(&animator);
    }
    o.AddComponent<engine::ToolkitSprite>().SetSprite(collection, 0);
    SpriteAnimator& own = o.AddComponent<SpriteAnimator>();
    own.library = engine::Ref<SpriteAnimation>(library.get());
    animators.push_back(&own);
    LiftChain& chain = o.AddComponent<LiftChain>();
    o.SetActive(true);
    Step1();
    return chain;
  }
  // "clip@frame" of every animator, "p" appended while paused.
  std::vector<std::string> Playing() const {
    std::vector<std::string> out;
    for (const SpriteAnimator* a : animators) {
      // An animator that has not been given a clip reads "@0", as the name part is then empty.
      out.push_back(ClipOf(*a) + "@" + std::to_string(a->CurrentFrame()) + (a->Paused() ? "p" : ""));
    }
    return out;
  }
  static std::vector<std::string> All(const std::string& reading) { return {reading, reading, reading}; }

  std::vector<SceneObject*> links;
  std::vector<SpriteAnimator*> animators;
  std::shared_ptr<engine::Texture> texture;
};

TEST_F(LiftsTest, StopQueriesByNameCountFromOneAndFallBackToTheFirstStop) {
  struct Case {
    int position;
    float y;
    bool terminus;
    int kept;
  };
  // Stops out of order on purpose: the queries keep the list order.
  RuinsLift& lift = Lift({5.0f, 1.0f, 9.0f}, {}, 0.0f);
  // Positions are places in the list, not heights: position 2 is the lowest stop (1) yet no
  // terminus, while 1 and 3 are, as first and last. Outside 1 to 3 the first stop answers, so 4
  // goes to 1 and is not held at 3.
  const Case cases[] = {
      {-3, 5, false, 1}, {0, 5, false, 1}, {1, 5, true, 1}, {2, 1, false, 2}, {3, 9, true, 3}, {4, 5, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position);
    const engine::Variant arg(c.position);
    const std::optional<engine::Variant> y = engine::CallMethod(lift, "GetPositionY", &arg);
    const std::optional<engine::Variant> terminus = engine::CallMethod(lift, "IsCurrentPositionTerminus", &arg);
    const std::optional<engine::Variant> kept = engine::CallMethod(lift, "KeepInBounds", &arg);
    ASSERT_TRUE(y && terminus && kept);
    EXPECT_EQ(y->AsFloat(), c.y);
    EXPECT_EQ(terminus->AsBool(), c.terminus);
    EXPECT_EQ(kept->AsInt(), c.kept);
  }
}

TEST_F(LiftsTest, ASingleStopIsBothEndsAndTheFirstStop) {
  RuinsLift& lift = Lift({7.0f}, {}, 0.0f);
  EXPECT_FLOAT_EQ(lift.GetPositionY(1), 7.0f);
  EXPECT_FLOAT_EQ(lift.GetPositionY(2), 7.0f);
  // Place 1 is first and last at once. Place 2 is outside the list: its height falls back to 7, it
  // is no terminus, and it is brought back to 1.
  EXPECT_TRUE(lift.IsCurrentPositionTerminus(1));
  EXPECT_FALSE(lift.IsCurrentPositionTerminus(2));
  EXPECT_EQ(lift.KeepInBounds(2), 1);
}

TEST_F(LiftsTest, ALiftWithoutStopsLogsAndAnswersNeutrally) {
  RuinsLift& lift = Lift({}, {}, 0.0f);
  // Drops whatever waking the lift may have logged, so the error line below comes from
  // GetPositionY.
  log.Clear();
  EXPECT_FLOAT_EQ(lift.GetPositionY(1), 0.0f);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Lift Lift Car has no stop positions"});
  EXPECT_EQ(lift.KeepInBounds(1), 1);
  EXPECT_EQ(lift.KeepInBounds(0), 1);
}

TEST_F(LiftsTest, TheLinksTheCarHasPassedAreHidden) {
  // Stops from -8 to 8 (given high first); four links, child order not by height.
  RuinsLift& lift = Lift({8.0f, -8.0f}, {2.0f, 4.0f, 1.0f, 3.0f}, 0.0f);
  // Height 0 is half way from -8 to 8 and by the rule below would hide two of the four links, yet
  // all still show.
  Step1();
  EXPECT_EQ(Shown(), "1111") << "a car at height 0 is not looked at until it moves";
  struct Step {
    float carY;
    const char* shown;
  };
  // Links by height, highest first: Link 1 (4), Link 3 (3), Link 0 (2), Link 2 (1).
  const Step steps[] = {
      {0.5f, "1010"},   // n = 2: the two highest hidden
      {-8.0f, "1111"},  // lowest stop
      {-3.9f, "1011"},  // n = 1
      {4.0f, "0010"},   // n = 3
      {8.0f, "0000"},   // highest stop: all hidden
      {-100.0f, "1111"}, {1e30f, "0000"},
  };
  // The number hidden follows the car's share of the way from the lowest to the highest stop. At
  // 0.5 that is 8.5 / 16 * 4 = 2.125, so two links go; at -3.9 it is 4.1 / 16 * 4 = 1.025, so one.
  // Outside the stops it is held to none or all four, even at 1e30. Heights also fall between
  // steps, so hidden links must come back.
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "car at " << s.carY);
    MoveCar(lift, s.carY);
    EXPECT_EQ(Shown(), s.shown);
  }
}

TEST_F(LiftsTest, OnlyShownLinksWithASpriteAreTaken) {
  SceneObject& chainParent = SceneObject::Create("Chains");
  // This link has no SpriteDraw at all and is still taken. A link is passed over when it is
  // inactive, or when its SpriteDraw has no sprite or is disabled.
  links.push_back(&Link(chainParent, "Plain", 3.0f));
  SceneObject& hidden = Link(chainParent, "Hidden", 2.0f);
  hidden.SetActive(false);
  links.push_back(&hidden);
  SceneObject& blank = Link(chainParent, "No Sprite", 1.0f);
  blank.AddComponent<engine::SpriteDraw>();
  links.push_back(&blank);
  SceneObject& off = Link(chainParent, "Renderer Off", 0.0f);
  auto& offDraw = off.AddComponent<engine::SpriteDraw>();
  texture = engine::Texture::Create(8, 8);
  offDraw.sprite = engine::Asset<engine::Sprite>(
      engine::Sprite::Create(engine::Asset<engine::Texture>(texture), engine::Rect{0, 0, 8, 8}));
  offDraw.SetEnabled(false);
  links.push_back(&off);
  SceneObject& drawn = Link(chainParent, "Drawn", -1.0f);
  drawn.AddComponent<engine::SpriteDraw>().sprite = offDraw.sprite;
  links.push_back(&drawn);

  SceneObject& car = SceneObject::CreateIn(engine::World::ActiveScene(), "Lift Car", false);
  RuinsLift& lift = car.AddComponent<RuinsLift>();
  lift.stopPositions = {0.0f, 10.0f};
  lift.chainsParent = engine::Ref<SceneObject>(&chainParent);
  car.SetActive(true);
  Step1();
  // Two links taken (Plain above Drawn); the others are left as they were.
  MoveCar(lift, 5.0f);
  // Half way from 0 to 10 hides one of the two taken links, the higher one. The second digit is 0
  // from the beginning, because that link was created hidden.
  EXPECT_EQ(Shown(), "00111");
  MoveCar(lift, 10.0f);
  EXPECT_EQ(Shown(), "00110");
}

TEST_F(LiftsTest, ASingleStopLiftShowsEveryLinkWhereverTheCarIs) {
  RuinsLift& lift = Lift({3.0f}, {1.0f, 2.0f, 3.0f}, 0.0f);
  // With one stop the lowest and highest are the same, so there is no distance to measure the
  // car's share against. Heights above, at and below the stop all leave the links visible.
  for (const float y : {5.0f, 3.0f, 1.0f, -2.0f}) {
    SCOPED_TRACE(testing::Message() << "car at " << y);
    MoveCar(lift, y);
    EXPECT_EQ(Shown(), "111");
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LiftsTest, MissingStopsAreOneErrorLineAndMissingLinksNone) {
  Lift({}, {1.0f, 2.0f}, 0.0f);
  Step1();
  // One line although there are two links: the error is reported for the lift, not for each link,
  // and the links stay visible.
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Lift Lift Car has no stop positions"});
  EXPECT_EQ(Shown(), "11");
  log.Clear();

  RuinsLift& bare = Lift({0.0f, 4.0f}, {}, 0.0f);
  Step1(3);
  MoveCar(bare, 2.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a lift without links has nothing to show or hide";
  log.Clear();

  // Without links the hiding routine still begins: it is what finds the stops missing.
  Lift({}, {}, 0.0f);
  Step1(3);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Lift Lift Car has no stop positions"});
  log.Clear();

  // A car without a chain parent has nothing to hide and says nothing.
  SceneObject& car = SceneObject::Create("Plain Car");
  // This car is created awake, so its stops are written after the component is added but still
  // before the first step.
  car.AddComponent<RuinsLift>().stopPositions = {0.0f, 4.0f};
  Step1(3);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LiftsTest, TheChainRestartsOnlyOnAChangeOfDirection) {
  LiftChain& chain = Chain();
  EXPECT_EQ(chain.CurrentDirection(), 0);
  chain.GoUp();
  EXPECT_EQ(chain.CurrentDirection(), 1);
  EXPECT_EQ(Playing(), All("Chain Up@0"));
  // At five steps a clip frame, eleven steps pass two frame changes, so frame 2 shows and a
  // restart would be visible as frame 0.
  Step1(11);
  ASSERT_EQ(Playing(), All("Chain Up@2"));
  chain.GoUp();
  EXPECT_EQ(Playing(), All("Chain Up@2")) << "a second GoUp restarts nothing";

  chain.Stop();
  // Stop keeps the direction, which lets the next GoUp resume instead of restarting.
  EXPECT_EQ(chain.CurrentDirection(), 1);
  // Ten steps would carry a running clip two frames on; the paused one holds frame 2.
  Step1(10);
  EXPECT_EQ(Playing(), All("Chain Up@2p"));
  chain.GoUp();
  EXPECT_EQ(Playing(), All("Chain Up@2")) << "after a stop it only resumes";

  chain.GoDown();
  EXPECT_EQ(chain.CurrentDirection(), -1);
  EXPECT_EQ(Playing(), All("Chain Down@0"));
  chain.Stop();
  // The chain is paused while set to go down, so this call both ends a stop and changes direction.
  // The change decides: the up clip begins at frame 0, unpaused.
  chain.GoUp();
  EXPECT_EQ(Playing(), All("Chain Up@0"));
}

// The lift's machine drives the chain through the two actions: "Go" runs `actions` on entry.
TEST_F(LiftsTest, TheChainActionsMoveAndStopTheChain) {
  struct Case {
    const char* what;
    const char* fields;
    const char* type;
    int direction;
    const char* reading;
  };
  // Direction 0 with "@0" means the chain was never touched: once because goUp is unbound, once
  // because the given target holds no object. Where no target is named, the action works on the
  // machine's own object. The variable up is false, hence -1.
  const Case cases[] = {
      {"up", R"("goUp": true)", "MoveLiftChain", 1, "Chain Up@0"},
      {"down from a variable", R"("goUp": {"var": "up"})", "MoveLiftChain", -1, "Chain Down@0"},
      {"unbound, every frame", R"("goUp": {"none": true}, "everyFrame": true)", "MoveLiftChain", 0, "@0"},
      {"an empty given target", R"("goUp": true, "target": {"option": 1, "gameObject": {"var": "nothing"}})",
       "MoveLiftChain", 0, "@0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LiftChain& chain = Chain();
    engine::Machine& m = chain.Object().AddComponent<engine::Machine>();
    ASSERT_TRUE(m.LoadFromJson(std::string(R"({"name": "Lift Control", "startState": "Idle", "variables": [
        {"type": "bool", "name": "up", "value": false}, {"type": "gameObject", "name": "nothing"}],
        "states": [{"name": "Idle", "transitions": [{"event": "GO", "to": "Go"}]},
                   {"name": "Go", "actions": [{"type": ")") +
                               c.type + R"(", "fields": {)" + c.fields + "}}]}]}"))
        << testing::PrintToString(log.Texts());
    // Lets the machine enter Idle before GO is sent, since the way into Go is that state's
    // transition.
    Step1();
    m.SendEvent("GO");
    // Three steps are fewer than the five of a clip frame, so a chain set moving still reads frame
    // 0.
    Step1(3);
    EXPECT_EQ(chain.CurrentDirection(), c.direction);
    EXPECT_EQ(Playing(), All(c.reading));
    chain.Object().SetActive(false);
  }
}

TEST_F(LiftsTest, EveryFrameFollowsTheVariableAndStopPausesTheChain) {
  LiftChain& chain = Chain();
  engine::Machine& m = chain.Object().AddComponent<engine::Machine>();
  ASSERT_TRUE(m.LoadFromJson(R"({"name": "Lift Control", "startState": "Idle", "variables": [
      {"type": "bool", "name": "up", "value": true}],
      "states": [{"name": "Idle", "transitions": [{"event": "GO", "to": "Go"}]},
                 {"name": "Go", "actions": [{"type": "MoveLiftChain", "fields": {"goUp": {"var": "up"}, "everyFrame": true}}],
                  "transitions": [{"event": "HALT", "to": "Halt"}]},
                 {"name": "Halt", "actions": [{"type": "StopLiftChain", "fields": {}}]}]})"))
      << testing::PrintToString(log.Texts());
  Step1();
  m.SendEvent("GO");
  Step1();
  EXPECT_EQ(chain.CurrentDirection(), 1);
  // No event is sent here: everyFrame makes the action read the variable again on the next step
  // and turn the chain.
  m.Variables().SetBool("up", false);
  Step1();
  EXPECT_EQ(chain.CurrentDirection(), -1);
  EXPECT_EQ(Playing(), All("Chain Down@0"));
  // Leaving Go also ends the repeated MoveLiftChain, which would otherwise set the chain going
  // again.
  m.SendEvent("HALT");
  Step1();
  EXPECT_EQ(Playing(), All("Chain Down@0p"));
  EXPECT_EQ(chain.CurrentDirection(), -1);
}

// The lift's machine may sit elsewhere: the actions find the chain on the object they are given.
TEST_F(LiftsTest, TheChainActionsReachAChainOnAnotherObject) {
  LiftChain& chain = Chain();
  engine::SceneObject& control = engine::SceneObject::Create("Lift Control");
  engine::Machine& m = control.AddComponent<engine::Machine>();
  ASSERT_TRUE(m.LoadFromJson(R"({"name": "Lift Control", "startState": "Idle", "variables": [
      {"type": "gameObject", "name": "chain"}],
      "states": [{"name": "Idle", "transitions": [{"event": "GO", "to": "Go"}]},
                 {"name": "Go", "actions": [{"type": "MoveLiftChain",
                   "fields": {"goUp": false, "target": {"option": 1, "gameObject": {"var": "chain"}}}}],
                  "transitions": [{"event": "HALT", "to": "Halt"}]},
                 {"name": "Halt", "actions": [{"type": "StopLiftChain",
                   "fields": {"target": {"option": 1, "gameObject": {"var": "chain"}}}}]}]})"))
      << testing::PrintToString(log.Texts());
  // The variable must hold the chain before GO, because the action has no everyFrame and reads its
  // target on entering the state.
  ASSERT_TRUE(m.Variables().SetGameObject("chain", &chain.Object()));
  Step1();
  m.SendEvent("GO");
  Step1();
  EXPECT_EQ(chain.CurrentDirection(), -1);
  EXPECT_EQ(Playing(), All("Chain Down@0"));
  EXPECT_EQ(m.ActiveStateName(), "Go") << "finished, the state stays until its event";
  // StopLiftChain needs the same target: the machine's own object, Lift Control, carries no
  // LiftChain.
  m.SendEvent("HALT");
  Step1();
  EXPECT_EQ(Playing(), All("Chain Down@0p"));
}

}  // namespace
