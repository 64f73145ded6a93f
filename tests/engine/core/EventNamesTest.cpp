/*
 * Drives named event subscriptions, where a handler is filed under an event, an owner and a name
 * together. Each test registers lambdas that record their calls, removes some by name, by token or
 * by destroying the owner, then raises the event and compares what was heard. The two ways of
 * removing act on the same subscription, so either may come first. The lambdas capture test locals
 * by reference, so the recorders have to be alive whenever an event is raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Event.h"
#include "engine/core/EventNames.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Event;
using engine::EventNames;
using engine::SceneObject;

class EventNamesTest : public testsupport::EngineTest {};

TEST_F(EventNamesTest, RemovingByOwnerAndNameLeavesOtherOwnersNamesAndEvents) {
  SceneObject& original = SceneObject::Create("Owner_A");
  SceneObject& copy = SceneObject::Create("Owner_B");
  Event<int> changed;
  Event<int> other;
  std::vector<std::string> heard;
  EventNames::Add(changed, original, "OnChanged", [&](int) { heard.push_back("A"); });
  EventNames::Add(changed, copy, "OnChanged", [&](int) { heard.push_back("B"); });
  EventNames::Add(changed, copy, "OnOther", [&](int) { heard.push_back("B other"); });
  changed.Add(copy, [&](int) { heard.push_back("B unnamed"); });
  EventNames::Add(other, copy, "OnChanged", [&](int) { heard.push_back("B on the other event"); });

  // Event, owner and name must all match: of the five handlers just the plain "B" goes, leaving
  // three on changed and one on other.
  EXPECT_TRUE(EventNames::Remove(changed, copy, "OnChanged"));
  changed.Raise(1);
  other.Raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"A", "B other", "B unnamed", "B on the other event"}));
  // Gone already, and names nobody added, find nothing.
  EXPECT_FALSE(EventNames::Remove(changed, copy, "OnChanged"));
  // Names compare case-sensitively, and an empty name does not reach the handler that was added
  // without one.
  EXPECT_FALSE(EventNames::Remove(changed, copy, "onchanged"));
  EXPECT_FALSE(EventNames::Remove(changed, copy, ""));
  EXPECT_EQ(changed.Count(), 3u);
}

TEST_F(EventNamesTest, OwnersOwnTokenStillRemovesAndIsHarmlessAfterwards) {
  SceneObject& owner = SceneObject::Create("Owner_A");
  Event<> changed;
  int calls = 0;
  const auto token = EventNames::Add(changed, owner, "OnChanged", [&] { ++calls; });
  changed.Add([&] { calls += 10; });
  EXPECT_TRUE(EventNames::Remove(changed, owner, "OnChanged"));
  // The token is stale by now. Passing it again must not disturb the unnamed handler, so the raise
  // adds 10 and nothing else.
  changed.Remove(token);  // the owner's own clean-up later
  changed.Raise();
  EXPECT_EQ(calls, 10);

  const auto second = EventNames::Add(changed, owner, "OnChanged", [&] { calls += 100; });
  // The reverse route: a token also removes a named handler, so calls goes from 10 to 20 and not
  // to 120.
  changed.Remove(second);
  changed.Raise();
  EXPECT_EQ(calls, 20);
}

TEST_F(EventNamesTest, RemovingDuringARaiseSkipsTheRemovedHandler) {
  SceneObject& first = SceneObject::Create("Owner_A");
  SceneObject& second = SceneObject::Create("Owner_B");
  Event<> changed;
  std::vector<std::string> heard;
  std::vector<bool> removed;
  EventNames::Add(changed, first, "OnChanged", [&] {
    heard.push_back("A");
    // In the first raise this runs before B's turn and takes B out of the raise in progress. In
    // the second nothing is left to find, hence true and then false.
    removed.push_back(EventNames::Remove(changed, second, "OnChanged"));
  });
  EventNames::Add(changed, second, "OnChanged", [&] { heard.push_back("B"); });
  changed.Raise();
  changed.Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"A", "A"}));
  EXPECT_EQ(removed, (std::vector<bool>{true, false}));
}

TEST_F(EventNamesTest, DestroyedOwnersHandlerIsSkippedAndForgotten) {
  SceneObject& gone = SceneObject::Create("Owner_A");
  Event<> changed;
  int calls = 0;
  EventNames::Add(changed, gone, "OnChanged", [&] { ++calls; });
  engine::DestroyNow(gone);
  changed.Raise();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(changed.Empty());
}

}  // namespace
