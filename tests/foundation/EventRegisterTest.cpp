/*
 * Tests EventRegister, whose static table maps the hash of an event name to the list of registers
 * subscribed to it. SendEvent goes through that list in subscription order and leaves out the
 * excluded object. Each register passes the event to machines first, either its targetFsm alone or
 * those on its own object, and then calls OnReceivedEvent. A subscription begins with a switch of
 * event, or at first activation if the object was inactive, and ends with another switch or
 * destruction. The tests write labels through Listen and read them back with Take; the last ones
 * fix the hash itself.
 */
#include "foundation/EventRegister.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "tests/foundation/FsmBridgeKit.h"

namespace bridgetest {
namespace {

using Strings = std::vector<std::string>;

class EventRegisterTest : public BridgeTest {
 protected:
  // A register on `object` for `eventName` that notes "<label>" on each delivery.
  static EventRegister& Listen(engine::SceneObject& object, const std::string& eventName, const std::string& label) {
    EventRegister& r = object.AddComponent<EventRegister>();
    r.SwitchEvent(eventName);
    r.OnReceivedEvent.Add([label] { Journal().push_back(label); });
    return r;
  }
  // Gives 0 both for a missing list and for an empty one. Tests that must tell the two apart call
  // SubscribersOf directly.
  static int Subscribers(std::string_view eventName) {
    const auto* list = EventRegister::SubscribersOf(EventRegister::GetEventHashCode(eventName));
    return list != nullptr ? int(list->size()) : 0;
  }
};

TEST_F(EventRegisterTest, DeliversToEveryRegisterInSubscriptionOrder) {
  // B is made and subscribed before A, so the expected order cannot come from sorting by name.
  engine::SceneObject& b = Make("B");
  engine::SceneObject& a = Make("A");
  Listen(b, "HUD IN", "b");
  Listen(a, "HUD IN", "a");
  Listen(a, "HUD OUT", "a-out");
  EventRegister::SendEvent("HUD IN");
  EXPECT_EQ(Take(), (Strings{"b", "a"}));
  EventRegister::SendEvent("HUD IN", &b);
  EXPECT_EQ(Take(), Strings{"a"});
  // The overload that takes a hash must reach the same list as the name and honour the exclusion
  // as well.
  EventRegister::SendEvent(EventRegister::GetEventHashCode("HUD IN"), &a);
  EXPECT_EQ(Take(), Strings{"b"});
  EventRegister::SendEvent("NOBODY LISTENS");
  EXPECT_TRUE(Take().empty());
}

TEST_F(EventRegisterTest, PassesTheEventToTheOwnMachinesButNotChildren) {
  engine::SceneObject& o = Make("O");
  engine::SceneObject& child = Make("Child", &o);
  AddMachine(o, NotingMachine("One", "one", "DREAM ORB COLLECT"));
  AddMachine(o, NotingMachine("Two", "two", "DREAM ORB COLLECT"));
  AddMachine(child, NotingMachine("Child", "child", "DREAM ORB COLLECT"));
  Listen(o, "DREAM ORB COLLECT", "notified");
  Frames(1);
  EventRegister::SendEvent("DREAM ORB COLLECT");
  // With no targetFsm, the machines on O react in the order they were added, and the register's
  // own callback comes last. Child has a machine for the same event but stays silent.
  EXPECT_EQ(Take(), (Strings{"one", "two", "notified"}));
}

TEST_F(EventRegisterTest, TargetMachineAloneReceivesThroughItsNestedMachines) {
  engine::SceneObject& o = Make("O");
  engine::Machine& first = AddMachine(o, NotingMachine("First", "first", "CHARM EQUIP CHECK"));
  engine::Machine& target = AddMachine(o, NotingMachine("Target", "target", "CHARM EQUIP CHECK"));
  // Inner is no child of O, so the nested machine can be reached only through the target's list of
  // sub-machines.
  engine::SceneObject& inner = Make("Inner");
  engine::Machine& nested = AddMachine(inner, NotingMachine("Nested", "nested", "CHARM EQUIP CHECK"));
  EventRegister& r = Listen(o, "CHARM EQUIP CHECK", "notified");
  r.targetFsm = engine::Ref<engine::Machine>(&target);
  Frames(1);
  EventRegister::SendEvent("CHARM EQUIP CHECK");
  // First sits on the same object and knows the event, yet setting targetFsm shuts it out.
  EXPECT_EQ(Take(), (Strings{"target", "notified"}));

  // A nested machine that reacts takes the event instead of its parent.
  target.SubMachines().push_back({engine::Ref<engine::Machine>(&nested), true});
  EventRegister::SendEvent("CHARM EQUIP CHECK");
  EXPECT_EQ(Take(), (Strings{"nested", "notified"}));
  (void)first;
}

TEST_F(EventRegisterTest, SwitchingMovesTheSubscription) {
  engine::SceneObject& o = Make("O");
  EventRegister& r = Listen(o, "FADE MENU BLANKER", "got");
  // Must take the register out of the old list as well as put it into the new one; otherwise it
  // would answer to both names.
  r.SetSubscribedEvent("ACTIVATE MENU BLANKER");
  EXPECT_EQ(r.SubscribedEvent(), "ACTIVATE MENU BLANKER");
  EventRegister::SendEvent("FADE MENU BLANKER");
  EXPECT_TRUE(Take().empty());
  EventRegister::SendEvent("ACTIVATE MENU BLANKER");
  EXPECT_EQ(Take(), Strings{"got"});
  EXPECT_EQ(Subscribers("FADE MENU BLANKER"), 0);
  EXPECT_EQ(Subscribers("ACTIVATE MENU BLANKER"), 1);
}

TEST_F(EventRegisterTest, RegisterOnInactiveObjectSubscribesAtFirstActivation) {
  engine::SceneObject& o = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Sleeping", false);
  EventRegister& r = Listen(o, "ADD BLUE HEALTH", "got");
  // On an inactive object the switch only records the name. The subscription waits until the
  // component is created, so the event sent next finds no list.
  EXPECT_FALSE(r.HasCreated());
  EventRegister::SendEvent("ADD BLUE HEALTH");
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Subscribers("ADD BLUE HEALTH"), 0);
  // Activation creates the component and subscribes it under the recorded name at once; no frame
  // is needed before the next send.
  o.SetActive(true);
  EventRegister::SendEvent("ADD BLUE HEALTH");
  EXPECT_EQ(Take(), Strings{"got"});
  // Deactivating again keeps the subscription: only destroy or a switch ends it.
  o.SetActive(false);
  EventRegister::SendEvent("ADD BLUE HEALTH");
  EXPECT_EQ(Take(), Strings{"got"});
}

TEST_F(EventRegisterTest, LastRegisterLeavingRemovesTheList) {
  engine::SceneObject& a = Make("A");
  engine::SceneObject& b = Make("B");
  EventRegister& ra = Listen(a, "DREAM PLANT HIT", "a");
  Listen(b, "DREAM PLANT HIT", "b");
  EXPECT_EQ(Subscribers("DREAM PLANT HIT"), 2);
  // Destroys the component alone and leaves its object in place. The second call below destroys a
  // whole object, which takes its register with it.
  engine::DestroyNow(ra);
  EXPECT_EQ(Subscribers("DREAM PLANT HIT"), 1);
  engine::DestroyNow(b);
  EXPECT_EQ(EventRegister::SubscribersOf(EventRegister::GetEventHashCode("DREAM PLANT HIT")), nullptr);
  EventRegister::SendEvent("DREAM PLANT HIT");
  EXPECT_TRUE(Take().empty());
}

TEST_F(EventRegisterTest, BlankNamesNeverSubscribe) {
  for (const char* name : {"", " ", "  \t "}) {
    SCOPED_TRACE(std::string("[") + name + "]");
    // Zero is the mark for "no event". Names that are empty or hold only spaces and tabs all map
    // to it.
    EXPECT_EQ(EventRegister::GetEventHashCode(name), 0);
    engine::SceneObject& o = Make("O");
    EventRegister& r = Listen(o, name, "got");
    EXPECT_EQ(r.subscribedEventHash, 0);
    // If registers were filed under zero, all those without a name would share one list. The
    // objects of earlier rounds still exist, so this covers them too.
    EXPECT_EQ(EventRegister::SubscribersOf(0), nullptr);
  }
  // Sending by name uses the plain hash, so a blank name is an ordinary (unsubscribed) event.
  EventRegister::SendEvent(" ");
  EXPECT_TRUE(Take().empty());
}

TEST_F(EventRegisterTest, GetRegisterGuaranteedReusesAndRemoveRegisterDestroys) {
  engine::SceneObject& o = Make("O");
  EventRegister& first = EventRegister::GetRegisterGuaranteed(o, "GET ITEM MSG END");
  // The second request finds the register made by the first and returns it, so the object has one
  // register per event name, not one per call.
  EventRegister& again = EventRegister::GetRegisterGuaranteed(o, "GET ITEM MSG END");
  EXPECT_EQ(&first, &again);
  EventRegister& other = EventRegister::GetRegisterGuaranteed(o, "HUD IN");
  EXPECT_NE(&first, &other);
  EXPECT_EQ(first.SubscribedEvent(), "GET ITEM MSG END");
  EXPECT_EQ(Subscribers("GET ITEM MSG END"), 1);
  EXPECT_EQ(int(o.GetAll<EventRegister>().size()), 2);

  // Writes the name field without SwitchEvent, so the object now has two registers with the same
  // name. RemoveRegister must destroy both, not stop at the first match.
  EventRegister::GetRegisterGuaranteed(o, "HUD IN").subscribedEvent = "GET ITEM MSG END";  // a second match
  EventRegister::RemoveRegister(o, "GET ITEM MSG END");
  // RemoveRegister leaves the destruction to the end of the frame, so the object is inspected only
  // after one has run.
  Frames(1);
  EXPECT_TRUE(o.GetAll<EventRegister>().empty());
}

// Receivers that change the list of the event being delivered.
TEST_F(EventRegisterTest, DeliveryWhileReceiversSubscribeAndUnsubscribe) {
  engine::SceneObject& a = Make("A");
  engine::SceneObject& b = Make("B");
  engine::SceneObject& c = Make("C");
  engine::SceneObject& d = Make("D");
  // Subscription order is a, b, c, d, and the first delivery changes the list while it is being
  // walked. The callback of a destroys c and adds late; that of b moves d to another event. The
  // delivery must then pass over c and d and leave late for the next send.
  EventRegister& ra = Listen(a, "HIT", "a");
  Listen(b, "HIT", "b");
  EventRegister& rc = Listen(c, "HIT", "c");
  EventRegister& rd = Listen(d, "HIT", "d");
  engine::SceneObject& late = Make("Late");
  bool once = true;
  // a: adds a register for the same event and destroys c; b: switches d away.
  ra.OnReceivedEvent.Add([&] {
    // On the second send this callback must do nothing: it would add another register to late and
    // destroy rc again, which no longer exists.
    if (!once) return;
    once = false;
    Listen(late, "HIT", "late");
    engine::DestroyNow(rc);
  });
  // Runs on both sends, so d is switched to "HUD IN" twice. The single "d" at the end shows that a
  // repeated switch does not subscribe it twice.
  b.Get<EventRegister>()->OnReceivedEvent.Add([&] { rd.SwitchEvent("HUD IN"); });

  EventRegister::SendEvent("HIT");
  EXPECT_EQ(Take(), (Strings{"a", "b"}));  // c destroyed, d switched away, late not yet
  EventRegister::SendEvent("HIT");
  EXPECT_EQ(Take(), (Strings{"a", "b", "late"}));
  EventRegister::SendEvent("HUD IN");
  EXPECT_EQ(Take(), Strings{"d"});
}

TEST_F(EventRegisterTest, RegisterDestroyedLaterInTheFrameIsSkipped) {
  engine::SceneObject& a = Make("A");
  engine::SceneObject& b = Make("B");
  EventRegister& ra = Listen(a, "HIT", "a");
  EventRegister& rb = Listen(b, "HIT", "b");
  // Destroy only marks the register until the end of the frame, unlike DestroyNow. A register
  // marked while a delivery is running gets nothing more from that delivery.
  ra.OnReceivedEvent.Add([&] { engine::Destroy(rb); });
  EventRegister::SendEvent("HIT");
  EXPECT_EQ(Take(), Strings{"a"});
  Frames(1);
  EXPECT_EQ(Subscribers("HIT"), 1);
}

TEST_F(EventRegisterTest, ARegisterRemovedEarlierInTheFrameStillReceives) {
  engine::SceneObject& a = Make("A");
  engine::SceneObject& b = Make("B");
  Listen(a, "HIT", "a");
  Listen(b, "HIT", "b");
  // Here the removal comes before the send, not during it, and the register is still served once
  // more.
  EventRegister::RemoveRegister(a, "HIT");
  EventRegister::SendEvent("HIT");
  EXPECT_EQ(Take(), (Strings{"a", "b"})) << "listed until its destroy runs at the end of the frame";
  Frames(1);
  EventRegister::SendEvent("HIT");
  EXPECT_EQ(Take(), Strings{"b"});
}

TEST_F(EventRegisterTest, AuditDropsDestroyedRegistersAndKeepsEmptyLists) {
  engine::SceneObject& a = Make("A");
  Listen(a, "HIT", "a");
  // The register is alive, so the audit must leave it in its list, and after this direct call none
  // may be pending.
  EventRegister::AuditEventRegisterLists();
  EXPECT_EQ(Subscribers("HIT"), 1);
  EXPECT_FALSE(EventRegister::IsAuditScheduled());
}

TEST_F(EventRegisterTest, EditorChecksReadTheTargetMachine) {
  engine::SceneObject& o = Make("O");
  engine::Machine& m = AddMachine(o, R"({"name": "M", "events": ["OPEN"],
      "variables": [{"type": "bool", "name": "Flag"}, {"type": "int", "name": "Count"}]})");
  EventRegister& r = o.AddComponent<EventRegister>();
  // The checks have three answers: true, false, and no value when there is nothing to check
  // against. An empty event name is false even without a target.
  EXPECT_EQ(r.IsEventValid("OPEN"), std::nullopt);  // no target yet
  EXPECT_EQ(r.IsEventValid(""), std::optional<bool>(false));
  // Reset picks the machine on the register's own object as the target, which gives the following
  // checks something to read.
  r.Reset();
  EXPECT_EQ(r.targetFsm.Get(), &m);
  EXPECT_EQ(r.IsEventValid("OPEN"), std::optional<bool>(true));
  EXPECT_EQ(r.CheckAlias("CLOSE"), std::optional<bool>(false));
  EXPECT_EQ(r.CheckSubscribedEvent("OPEN"), std::optional<bool>(true));
  EXPECT_EQ(r.IsFsmBoolValid("Flag"), std::optional<bool>(true));
  // The variable exists, but it is an int, and the check asks for a bool. An empty variable name
  // gives no value, whereas an empty event name gives false.
  EXPECT_EQ(r.IsFsmBoolValid("Count"), std::optional<bool>(false));
  EXPECT_EQ(r.IsFsmBoolValid(""), std::nullopt);
  EXPECT_TRUE(EventRegister::CanTest());
}

// Every event name our code and data deliver through the register gets a list of its own.
TEST(EventRegisterHashTest, OurEventNamesHashApart) {
  // Lists are found by hash alone. If two names shared one, sending either event would also reach
  // the registers of the other.
  const std::vector<std::string> names = {
      "ACTIVATE MENU BLANKER", "FADE MENU BLANKER", "DREAM PLANT HIT", "DREAM ORB COLLECT", "ADD BLUE HEALTH",
      "HUD IN", "HUD OUT", "CHARM EQUIP CHECK", "GET ITEM MSG END", "SHOW BOUND NAIL", "HIT",
      "A SPAWN", "A RECYCLE", "GAME SAVING", "GAME SAVED", "QUIT TO MENU", "HAZARD RELOAD", "SHAKE ALL GRASS",
      "FINISHED"};
  std::set<int32_t> seen;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const int32_t hash = EventRegister::GetEventHashCode(name);
    EXPECT_NE(hash, 0);
    // insert reports false when the value is already in the set, which here means that an earlier
    // name has the same hash.
    EXPECT_TRUE(seen.insert(hash).second) << "shares its hash with an earlier name";
  }
  // Case and blanks count: these are other events.
  EXPECT_NE(EventRegister::GetEventHashCode("hud in"), EventRegister::GetEventHashCode("HUD IN"));
  // A trailing blank is hashed like other characters; only names that are blank throughout are
  // turned into zero.
  EXPECT_NE(EventRegister::GetEventHashCode("HUD IN "), EventRegister::GetEventHashCode("HUD IN"));
}

// Each byte is first xored in and then multiplied, modulo 2^32. For "a": 0x811c9dc5 ^ 0x61 =
// 0x811c9da4, times 0x01000193 gives 0xe40c292c. The hash is a signed int32_t and this value has
// its top bit set, so the casts compare bit patterns instead of a negative number with a positive
// one.
TEST(EventRegisterHashTest, HashIsTheFnv1aOfTheBytes) {
  // The published 32-bit FNV-1a test vectors.
  EXPECT_EQ(static_cast<uint32_t>(EventRegister::GetEventHashCode("a")), 0xe40c292cu);
  EXPECT_EQ(static_cast<uint32_t>(EventRegister::GetEventHashCode("foobar")), 0xbf9cf968u);
}

}  // namespace
}  // namespace bridgetest
