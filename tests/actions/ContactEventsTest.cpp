// The contact event actions on real physics: phases, the tag and layer filters, what they
// store, where they send, and the proxy they share.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actions/contacts/Collision2dEventLayer.h"
#include "actions/contacts/DetectCollisonDown.h"
#include "actions/contacts/RayCast2dV2.h"
#include "actions/contacts/SendTrigger2DEvent.h"
#include "actions/contacts/SendTrigger2DEventByName.h"
#include "actions/contacts/Trigger2dEventLayer.h"
#include "actions/contacts/Trigger2dEventToParent.h"
#include "engine/core/Destroy.h"
#include "engine/core/World.h"
#include "engine/fsm/ContactProxy2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/actions/ContactActionsKit.h"

namespace {

using actionstest::Notes;
using engine::ContactPhase2D;
using engine::SceneObject;
using engine::Vec2;

// Both movers build their objects under fixed names, so a test that builds a scene more than once
// calls Clear in between. FindByName could otherwise return an object of an earlier round.
class ContactEventsTest : public actionstest::ContactActionsTest {
 protected:
  // A kinematic trigger at 10 units/s from x = -3.1 toward a static 1 x 1 box at the origin,
  // tagged "Player" on layer 9: they overlap from the 11th frame on, through the 20th.
  SceneObject& TriggerMover() {
    SceneObject& wall = Box("Hero_A", Vec2(0, 0), Vec2(1, 1), 9);
    wall.tag = "Player";
    // At 0.02 s a frame it moves 0.2, and the boxes overlap while their centres are less than 1
    // apart. Frame 10 gives x = -1.1 and frame 11 gives -0.9; frame 20 gives 0.9 and frame 21
    // gives 1.1. The odd start keeps each position 0.1 away from the touching distance, so
    // rounding cannot shift a frame.
    SceneObject& mover = Box("Mover", Vec2(-3.1f, 0), Vec2(1, 1), 0, true, true, engine::BodyType2D::Kinematic);
    mover.Get<engine::Body2D>()->SetVelocity(Vec2(10, 0));
    return mover;
  }
  // A dynamic 1 x 1 box at 3 units/s from x = -2 into a body at rest at the origin, tagged
  // "Player" on layer 9.
  SceneObject& CollisionMover() {
    // This one has a dynamic body, unlike the wall above. Box turns gravity off, so it stays at
    // the origin until it is struck.
    SceneObject& rest = Box("Hero_A", Vec2(0, 0), Vec2(1, 1), 9, false, true);
    rest.tag = "Player";
    SceneObject& mover = Box("Mover", Vec2(-2, 0), Vec2(1, 1), 0, false, true);
    // The gap between the boxes is 1 unit, so they meet after about 0.33 s, or some 17 frames. The
    // tests run 40 frames to leave room.
    mover.Get<engine::Body2D>()->SetVelocity(Vec2(3, 0));
    return mover;
  }
  // Destroys at once rather than at the end of a frame, so the names are free for the next round.
  // Names not in the scene are skipped.
  void Clear() {
    Notes().clear();
    for (const char* name : {"Hero_A", "Mover", "Receiver"}) {
      if (SceneObject* o = engine::World::FindByName(name)) engine::DestroyNow(*o);
    }
  }
};

// A stay action never sends on the entering contact, only on the stay contacts after it; an
// exit action sends once when the overlap ends.
TEST_F(ContactEventsTest, EachPhaseSendsOnlyOnItsOwnNotices) {
  // Frames are counted from the start of the row. The stay row expects nine frames in a row, which
  // also shows that the machine is back in "Listen" in time for the next contact.
  struct Row {
    const char* name;
    ContactPhase2D phase;
    std::vector<int> frames;
  };
  const Row rows[] = {
      {"enter", ContactPhase2D::Begin, {11}},
      {"stay", ContactPhase2D::Stay, {12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {"exit", ContactPhase2D::End, {21}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Clear();
    // Taken before any frame of this row runs, so the first one counts as 1.
    const int start = Frame();
    // The parameters are set after the action has joined the state but before the first frame,
    // when the machine enters it.
    auto& action = Listening<Trigger2dEventLayer>(TriggerMover(), {"TOUCH"});
    action.trigger = row.phase;
    action.sendEvent = engine::EventRef("TOUCH");
    Frames(30);
    EXPECT_EQ(FramesOf("TOUCH", start), row.frames);
  }
}

TEST_F(ContactEventsTest, CollisionStayNeverSendsOnTheEnteringContact) {
  const int start = Frame();
  // Must come before the lookup of "Hero_A" below, since it creates that object.
  auto& action = Listening<Collision2dEventLayer>(CollisionMover(), {"TOUCH"});
  action.collision = ContactPhase2D::Stay;
  action.collideLayer = engine::IntParam::None();
  action.sendEvent = engine::EventRef("TOUCH");
  // A second action on the struck body marks the frame of the entering contact. The test can then
  // compare the two and needs no fixed frame number.
  auto& entered = Listening<Collision2dEventLayer>(*engine::World::FindByName("Hero_A"), {"ENTER"});
  entered.collideLayer = engine::IntParam::None();
  entered.sendEvent = engine::EventRef("ENTER");
  Frames(40);
  const std::vector<int> enter = FramesOf("ENTER", start);
  const std::vector<int> stay = FramesOf("TOUCH", start);
  // These stop the test if a list is empty, as front() below needs an element.
  ASSERT_EQ(enter.size(), 1u);
  ASSERT_FALSE(stay.empty());
  EXPECT_GT(stay.front(), enter.front());
}

// The tag filter of every action: none or empty accepts every tag, any other value exactly
// that tag; the layer filter likewise with none.
TEST_F(ContactEventsTest, TagAndLayerFiltersOfEachAction) {
  struct Row {
    const char* name;
    engine::StringParam tag;
    engine::IntParam layer;
    bool sends;
  };
  // The object that is met has the tag "Player" and layer 9. The prefix row makes sure that the
  // whole tag is compared, and the layer rows leave the tag open so that the layer alone decides.
  const Row rows[] = {
      {"tag none", engine::StringParam::None(), engine::IntParam::None(), true},
      {"tag empty", engine::StringParam(std::string()), engine::IntParam::None(), true},
      {"same tag", engine::StringParam(std::string("Player")), engine::IntParam::None(), true},
      {"other tag", engine::StringParam(std::string("HeroBox")), engine::IntParam::None(), false},
      {"tag prefix", engine::StringParam(std::string("Play")), engine::IntParam::None(), false},
      {"same layer", engine::StringParam::None(), engine::IntParam(9), true},
      {"other layer", engine::StringParam::None(), engine::IntParam(8), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    {
      SCOPED_TRACE("Trigger2dEventLayer");
      Clear();
      auto& a = Listening<Trigger2dEventLayer>(TriggerMover(), {"TOUCH"});
      a.collideTag = row.tag;
      a.collideLayer = row.layer;
      a.sendEvent = engine::EventRef("TOUCH");
      // Enough for the entry in frame 11 and too short for the exit in frame 21, so a passing row
      // gives a single note.
      Frames(15);
      EXPECT_EQ(Notes().size(), row.sends ? 1u : 0u);
      // A contact that is filtered out must leave the stored collider empty too.
      EXPECT_EQ(a.storeCollider.Get(), row.sends ? engine::World::FindByName("Hero_A") : nullptr);
    }
    {
      SCOPED_TRACE("Trigger2dEventToParent");
      Clear();
      // The mover is given no parent here, and the event is still expected on its own machine.
      auto& a = Listening<Trigger2dEventToParent>(TriggerMover(), {"TOUCH"});
      a.collideTag = row.tag;
      a.collideLayer = row.layer;
      a.sendEvent = engine::EventRef("TOUCH");
      Frames(15);
      EXPECT_EQ(Notes().size(), row.sends ? 1u : 0u);
    }
    {
      SCOPED_TRACE("Collision2dEventLayer");
      Clear();
      auto& a = Listening<Collision2dEventLayer>(CollisionMover(), {"TOUCH"});
      a.collideTag = row.tag;
      a.collideLayer = row.layer;
      a.sendEvent = engine::EventRef("TOUCH");
      Frames(40);
      EXPECT_EQ(Notes().size(), row.sends ? 1u : 0u);
    }
    {
      // No layer filter at all.
      SCOPED_TRACE("DetectCollisonDown");
      Clear();
      auto& a = Listening<DetectCollisonDown>(CollisionMover(), {"TOUCH"});
      a.collideTag = row.tag;
      a.sendEvent = engine::EventRef("TOUCH");
      Frames(40);
      // Worked out from the tag alone, because row.sends also covers the layer. In the row "other
      // layer" sends is false, but this action has no such filter and does send.
      const bool tagPasses = row.tag.IsNone() || row.tag.value.empty() || row.tag.value == "Player";
      EXPECT_EQ(Notes().size(), tagPasses ? 1u : 0u);
    }
  }
}

// The owner at rest is struck by a body at 3 units/s: the force stored is that speed.
TEST_F(ContactEventsTest, StoreForceIsTheSpeedOfTheMovingBodyAgainstOneAtRest) {
  // Called for the objects it creates; the action under test goes on the struck body and not on
  // the mover.
  CollisionMover();
  auto& a = Listening<Collision2dEventLayer>(*engine::World::FindByName("Hero_A"), {"TOUCH"});
  a.collideLayer = engine::IntParam::None();
  a.sendEvent = engine::EventRef("TOUCH");
  // Gives the action a plain value to store into, which the test reads back below.
  a.storeForce = engine::FloatParam(0.0f);
  Frames(40);
  ASSERT_EQ(Notes().size(), 1u);
  EXPECT_NEAR(a.storeForce.Value(), 3.0f, 1e-3f);
  EXPECT_EQ(a.storeCollider.Get(), engine::World::FindByName("Mover"));
}

// Two phases in one state share the owner's one proxy; leaving the state removes exactly their
// handlers and keeps the proxy with the handler someone else added.
TEST_F(ContactEventsTest, TwoPhasesShareOneProxyAndLeavingRemovesOnlyTheirHandlers) {
  // The overlap begins in frame 11 and ends in frame 21, so each of the two actions sends once
  // within the 30 frames.
  SceneObject& mover = TriggerMover();
  auto& enter = Listening<Trigger2dEventLayer>(mover, {"IN", "OUT"});
  enter.sendEvent = engine::EventRef("IN");
  engine::Machine& m = *mover.Get<engine::Machine>();
  // Added to the state that already holds the first action, so both are entered and left together.
  auto& exit = m.FindState("Listen")->Add<Trigger2dEventLayer>();
  exit.trigger = ContactPhase2D::End;
  exit.sendEvent = engine::EventRef("OUT");
  // "Deaf" has no actions and no way back, so the handlers are not added again once the machine is
  // there.
  m.AddGlobalTransition("STOP", "Deaf");
  m.AddState("Deaf");
  // Fetched before the first frame, so the proxy exists before the actions are entered and they
  // have to take this one.
  engine::ContactProxy2D& proxy = engine::ContactProxy2D::GetOrAdd(mover);
  int foreign = 0;
  proxy.triggerBegin.Add([&foreign](engine::Shape2D&) { ++foreign; });
  Frames(1);
  EXPECT_EQ(mover.GetAll<engine::ContactProxy2D>().size(), 1u);
  // The handler added above and that of the entering action. The exit action listens for the end
  // alone, so it does not add a third.
  EXPECT_EQ(proxy.triggerBegin.Count(), 2u);
  EXPECT_EQ(proxy.triggerEnd.Count(), 1u);
  // Each event takes the machine out of "Listen" and back, so by the end the handlers have been
  // removed and added again several times. A handler left behind would show in the counts after
  // "STOP".
  Frames(29);
  // Start 0 leaves the frame numbers as they are, since only their count matters here.
  EXPECT_EQ(FramesOf("IN", 0).size(), 1u);
  EXPECT_EQ(FramesOf("OUT", 0).size(), 1u);
  m.SendEvent("STOP");
  EXPECT_EQ(mover.Get<engine::ContactProxy2D>(), &proxy);
  // What is left is the handler from this test.
  EXPECT_EQ(proxy.triggerBegin.Count(), 1u);
  EXPECT_EQ(proxy.triggerEnd.Count(), 0u);
  EXPECT_EQ(proxy.triggerStay.Count(), 0u);
  // One overlap, one call: the actions coming and going neither dropped the handler nor called it
  // again.
  EXPECT_EQ(foreign, 1);
}

// Through the event target to another object's machine, by reference and by name.
TEST_F(ContactEventsTest, SendTriggerEventsGoThroughTheirTarget) {
  for (bool byName : {false, true}) {
    SCOPED_TRACE(byName ? "SendTrigger2DEventByName" : "SendTrigger2DEvent");
    Clear();
    SceneObject& receiver = SceneObject::Create("Receiver");
    engine::Machine& r = MachineOn(receiver);
    r.SetName("Receiver FSM");
    // "Listen" has no action here. It is where the receiver waits and where "BACK" returns it to.
    r.AddState("Listen");
    AddNotes(r, {"HEARD"});
    // Names both the object and the machine on it, so the machine name has to match the one set on
    // the receiver.
    engine::EventTarget target;
    target.target = engine::EventTargetKind::GameObjectMachine;
    target.gameObject = engine::OwnerObject::Given(&receiver);
    target.machineName = engine::StringParam(std::string("Receiver FSM"));
    SceneObject& mover = TriggerMover();
    // The sender's own machine has no way to note the event: only the receiver can.
    if (byName) {
      // With an empty event list the sender's machine has the one state "Listen", and a note can
      // come from the receiver alone.
      auto& a = Listening<SendTrigger2DEventByName>(mover, {}, "Sender");
      a.eventTarget = target;
      a.sendEvent = engine::StringParam(std::string("HEARD"));
    } else {
      auto& a = Listening<SendTrigger2DEvent>(mover, {}, "Sender");
      a.eventTarget = target;
      a.sendEvent = engine::EventRef("HEARD");
    }
    Frames(15);
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(Notes()[0].event, "HEARD");
    EXPECT_EQ(mover.Get<engine::Machine>()->ActiveStateName(), "Listen");
    // The receiver has gone to "HEARD" and come back, so the note above is the trace that it was
    // there.
    EXPECT_EQ(r.ActiveStateName(), "Listen");
    engine::DestroyNow(receiver);
  }
}

// Every contact event action checks its owner for a body or a collider.
TEST_F(ContactEventsTest, ErrorCheckWantsABodyOrACollider) {
  // The line break at the end is part of the message and is compared too.
  const std::string problem = "Owner requires a RigidBody2D or Collider2D!\n";
  SceneObject& bare = SceneObject::Create("Prop_A");
  engine::State& s = MachineOn(bare).AddState("Idle");
  // The checks are called directly on the actions, so the machine does not have to run a frame.
  std::vector<engine::Action*> actions = {&s.Add<Collision2dEventLayer>(), &s.Add<DetectCollisonDown>(),
                                          &s.Add<Trigger2dEventLayer>(),   &s.Add<Trigger2dEventToParent>(),
                                          &s.Add<SendTrigger2DEvent>(),    &s.Add<SendTrigger2DEventByName>()};
  for (engine::Action* a : actions) EXPECT_EQ(a->ErrorCheck(), problem) << a->TypeName();
  // A collider without a body is enough. It is added after the actions, so each check has to look
  // at the owner again and not keep its earlier answer.
  bare.AddComponent<engine::BoxShape>();
  for (engine::Action* a : actions) EXPECT_EQ(a->ErrorCheck(), "") << a->TypeName();
}

// Scene data names these types and their fields; the order is the declared one.
TEST(ContactActionNamesTest, TypesAndFieldsKeepTheirStoredNames) {
  const std::vector<std::string> sides = {"topHit",        "rightHit",       "bottomHit",      "leftHit",
                                          "topHitEvent",   "rightHitEvent",  "bottomHitEvent", "leftHitEvent",
                                          "otherLayer",    "otherLayerNumber", "ignoreTriggers"};
  const std::vector<std::string> triggers = {"trigger", "collideTag", "collideLayer", "sendEvent", "storeCollider"};
  std::vector<std::string> sendTriggers = {"eventTarget"};
  // The sending triggers have the same fields with eventTarget in front, and the order counts in
  // the comparison below.
  sendTriggers.insert(sendTriggers.end(), triggers.begin(), triggers.end());
  const std::vector<std::pair<const char*, std::vector<std::string>>> rows = {
      {"CheckCollisionSide", sides},
      {"CheckCollisionSideEnter", sides},
      {"RayCast2dV2",
       {"fromGameObject", "fromPosition", "direction", "space", "distance", "minDepth", "maxDepth", "hitEvent",
        "storeDidHit", "storeHitObject", "storeHitPoint", "storeHitNormal", "storeHitDistance", "storeDistance",
        "repeatInterval", "layerMask", "invertMask", "debugColor", "debug"}},
      {"Collision2dEventLayer",
       {"collision", "collideTag", "collideLayer", "sendEvent", "storeCollider", "storeForce"}},
      {"DetectCollisonDown", {"collision", "collideTag", "sendEvent", "storeCollider", "storeForce"}},
      {"Trigger2dEventLayer", triggers},
      {"Trigger2dEventToParent", triggers},
      {"SendTrigger2DEvent", sendTriggers},
      {"SendTrigger2DEventByName", sendTriggers},
      {"ReceivedDamage", {"collideTag", "sendEvent", "fsmName", "storeGameObject", "ignoreAcid", "ignoreWater"}},
      {"ReceivedDamageStay", {"collideTag", "sendEvent", "fsmName", "storeGameObject", "ignoreAcid"}},
      {"TakeDamage",
       {"Target", "AttackType", "CircleDirection", "DamageDealt", "Direction", "IgnoreInvulnerable",
        "MagnitudeMultiplier", "MoveAngle", "MoveDirection", "Multiplier", "SpecialType"}},
  };
  for (const auto& [type, fields] : rows) {
    SCOPED_TRACE(type);
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type);
    // Stops the test at the first type that is not registered, as info is used right after.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Kind(), engine::TypeKind::Action);
    std::vector<std::string> names;
    for (const engine::Field& f : info->Fields()) names.emplace_back(f.Name());
    // Compares the whole list, so a renamed, missing, added or moved field fails.
    EXPECT_EQ(names, fields);
  }
}

// Phases and spaces are stored by number in machine data.
TEST_F(ContactEventsTest, MachineDataGivesPhasesAndSpacesByNumber) {
  SceneObject& o = Box("Enemy_1", Vec2(0, 0), Vec2(1, 1));
  engine::Machine& m = MachineOn(o);
  ASSERT_TRUE(m.LoadFromJson(R"({"states": [{"name": "Listen", "actions": [
      {"type": "Trigger2dEventLayer", "fields": {"trigger": 1, "sendEvent": "TOUCH"}},
      {"type": "Collision2dEventLayer", "fields": {"collision": 2}},
      {"type": "RayCast2dV2", "fields": {"space": 0, "distance": 0}}]}]})"));
  // The states and actions are looked up below, so they have to be built first; no frame runs here
  // to do it.
  m.EnsureBuilt();
  const engine::State& listen = *m.FindState("Listen");
  // The casts rely on the actions keeping their order from the data: index 0 is the trigger, 1 the
  // collision and 2 the ray cast. Change the two together.
  EXPECT_EQ(static_cast<Trigger2dEventLayer*>(listen.ActionAt(0))->trigger, ContactPhase2D::Stay);
  EXPECT_EQ(static_cast<Collision2dEventLayer*>(listen.ActionAt(1))->collision, ContactPhase2D::End);
  EXPECT_EQ(static_cast<RayCast2dV2*>(listen.ActionAt(2))->space, engine::Space::World);
  // The data leaves out most fields, and loading it must not log anything about that.
  EXPECT_EQ(log.Texts(), std::vector<std::string>{});
}

}  // namespace
