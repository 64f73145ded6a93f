/*
 * Sends named method calls to the components of a small object tree and checks who receives them,
 * in which order and with which argument. The probe components append one line to the shared
 * Trace() for each traced call, so a test can compare the returned receiver count with the exact
 * lines. Trace() and the error log keep growing until cleared, so a step that wants only its own
 * output has to clear them first. MessageToNamed is the exception to immediate delivery: its calls
 * are queued, and Frames() has to run before they arrive.
 */
#include "engine/reflect/Messages.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/reflect/TestTypes.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace reflecttest;
using Lines = std::vector<std::string>;

class MessagesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Trace() outlives a single test, so lines from an earlier test would otherwise end up in this
    // one's comparisons.
    Trace().clear();
    root_ = &engine::SceneObject::Create("root");
    a_ = &engine::SceneObject::Create("a");
    a1_ = &engine::SceneObject::Create("a1");
    b_ = &engine::SceneObject::Create("b");
    engine::SceneObject& root = *root_;
    engine::SceneObject& a = *a_;
    engine::SceneObject& a1 = *a1_;
    engine::SceneObject& b = *b_;
    // root
    //   a (BaseProbe, OtherProbe)
    //     a1 (LeafProbe)
    //   b (OtherProbe)
    root.AddComponent<BaseProbe>();
    a.AddComponent<BaseProbe>();
    a.AddComponent<OtherProbe>();
    a1.AddComponent<LeafProbe>();
    b.AddComponent<OtherProbe>();
    // a is attached before b, and the downward tests rely on it: they expect a's whole subtree
    // before b.
    a.Transform().SetParent(&root.Transform());
    a1.Transform().SetParent(&a.Transform());
    b.Transform().SetParent(&root.Transform());
  }
  // Null until SetUp() has run, because the fixture is constructed before the objects are created.
  engine::SceneObject* root_ = nullptr;
  engine::SceneObject* a_ = nullptr;
  engine::SceneObject* a1_ = nullptr;
  engine::SceneObject* b_ = nullptr;
};

TEST_F(MessagesTest, EveryReceiverOnTheObjectInComponentOrder) {
  [[maybe_unused]] engine::SceneObject& root = *root_;
  [[maybe_unused]] engine::SceneObject& a = *a_;
  [[maybe_unused]] engine::SceneObject& a1 = *a1_;
  [[maybe_unused]] engine::SceneObject& b = *b_;
  // The result counts receiving components, not objects: a holds two components with a Ping, so
  // one object gives 2.
  EXPECT_EQ(engine::Message(a, "Ping"), 2);
  EXPECT_EQ(Trace(), (Lines{"a:BaseProbe.Ping()", "a:OtherProbe.Ping()"}));
}

TEST_F(MessagesTest, DirectionsTable) {
  [[maybe_unused]] engine::SceneObject& root = *root_;
  [[maybe_unused]] engine::SceneObject& a = *a_;
  [[maybe_unused]] engine::SceneObject& a1 = *a1_;
  [[maybe_unused]] engine::SceneObject& b = *b_;
  struct Row {
    const char* name;
    // The three senders share this signature, so one table can drive them all. Default arguments
    // do not carry over to a function pointer, so the call in the loop has to spell out the null
    // argument and the false.
    int (*send)(engine::SceneObject&, std::string_view, const engine::Variant*, bool);
    engine::SceneObject* from;
    Lines expected;
  };
  // Upwards starts with the object itself and then climbs parent by parent. Downwards is
  // depth-first with parents ahead of children, so from root the grandchild a1 comes before b.
  const Row rows[] = {
      {"Message a1", &engine::Message, &a1, {"a1:LeafProbe.Ping()"}},
      {"Upwards a1", &engine::MessageUpwards, &a1, {"a1:LeafProbe.Ping()", "a:BaseProbe.Ping()", "a:OtherProbe.Ping()", "root:BaseProbe.Ping()"}},
      {"Upwards b", &engine::MessageUpwards, &b, {"b:OtherProbe.Ping()", "root:BaseProbe.Ping()"}},
      {"Downwards root", &engine::MessageDownwards, &root,
       {"root:BaseProbe.Ping()", "a:BaseProbe.Ping()", "a:OtherProbe.Ping()", "a1:LeafProbe.Ping()", "b:OtherProbe.Ping()"}},
      {"Downwards a", &engine::MessageDownwards, &a, {"a:BaseProbe.Ping()", "a:OtherProbe.Ping()", "a1:LeafProbe.Ping()"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Trace().clear();
    // Each receiver writes one line, so the number of lines is also the expected result: upwards
    // from a1 gives 1 + 2 + 1 = 4.
    EXPECT_EQ(row.send(*row.from, "Ping", nullptr, false), int(row.expected.size()));
    EXPECT_EQ(Trace(), row.expected);
  }
}

TEST_F(MessagesTest, ArgumentsPickTheMatchingOverload) {
  [[maybe_unused]] engine::SceneObject& root = *root_;
  [[maybe_unused]] engine::SceneObject& a = *a_;
  [[maybe_unused]] engine::SceneObject& a1 = *a1_;
  [[maybe_unused]] engine::SceneObject& b = *b_;
  const engine::Variant two(2);
  const engine::Variant half(0.5f);
  // An int Variant fits BaseProbe's only Hit and selects the int overload of OtherProbe. LeafProbe
  // inherits Hit from BaseProbe, so a1 counts too: root 1, a 2, a1 1, b 1, together 5.
  EXPECT_EQ(engine::MessageDownwards(root, "Hit", &two), 5);
  EXPECT_EQ(Trace(), (Lines{"root:BaseProbe.Hit(2)", "a:BaseProbe.Hit(2)", "a:OtherProbe.Hit(int 2)",
                            "a1:LeafProbe.Hit(2)", "b:OtherProbe.Hit(int 2)"}));
  Trace().clear();
  // BaseProbe.Hit takes an int only: its receivers are skipped with an error each.
  EXPECT_EQ(engine::Message(a, "Hit", &half), 1);
  EXPECT_EQ(Trace(), (Lines{"a:OtherProbe.Hit(float 0.5)"}));
  // The error uses the registry's name for float, Single. One refused component does not stop the
  // message from reaching the next one on the object.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (Lines{"Message \"Hit\": BaseProbe.Hit does not take an argument of type Single"}));
}

TEST_F(MessagesTest, DisabledComponentsReceiveInactiveObjectsDoNot) {
  [[maybe_unused]] engine::SceneObject& root = *root_;
  [[maybe_unused]] engine::SceneObject& a = *a_;
  [[maybe_unused]] engine::SceneObject& a1 = *a1_;
  [[maybe_unused]] engine::SceneObject& b = *b_;
  // Switching off a component leaves it a receiver, while deactivating an object removes all its
  // components. Of the five Ping receivers only the one on b drops out, which leaves 4.
  a.Get<OtherProbe>()->SetEnabled(false);
  b.SetActive(false);
  EXPECT_EQ(engine::MessageDownwards(root, "Ping"), 4);
  EXPECT_EQ(Trace(), (Lines{"root:BaseProbe.Ping()", "a:BaseProbe.Ping()", "a:OtherProbe.Ping()", "a1:LeafProbe.Ping()"}));
  Trace().clear();
  EXPECT_EQ(engine::Message(b, "Ping"), 0);
  // a1 itself was not deactivated, but it is inactive through root, two levels up, so even its own
  // LeafProbe gets nothing.
  root.SetActive(false);
  EXPECT_EQ(engine::MessageUpwards(a1, "Ping"), 0);
  EXPECT_TRUE(Trace().empty());
}

TEST_F(MessagesTest, UnregisteredSubclassesReceiveAsTheirRegisteredBase) {
  engine::SceneObject& c = engine::SceneObject::Create("c");
  UnregisteredProbe& probe = c.AddComponent<UnregisteredProbe>();
  // Ping2 is traced as MiddleProbe even though the object is an UnregisteredProbe; Ping, inherited
  // from further up, is traced under the object's own TypeName().
  EXPECT_EQ(engine::Message(c, "Ping2"), 1);
  EXPECT_EQ(engine::Message(c, "Ping"), 1);
  // TypeName() of an unregistered type is its C++ name.
  EXPECT_EQ(Trace(), (Lines{"c:MiddleProbe.Ping2()", "c:reflecttest::UnregisteredProbe.Ping()"}));
  // Lookup by name also accepts a base of the component's type. LeafProbe shares the base
  // MiddleProbe but is no base of this probe, so it finds nothing.
  EXPECT_EQ(c.Get("BaseProbe"), &probe);
  EXPECT_EQ(c.Get("LeafProbe"), nullptr);
}

TEST_F(MessagesTest, RequiredReceiverMissingLogsAnError) {
  [[maybe_unused]] engine::SceneObject& root = *root_;
  [[maybe_unused]] engine::SceneObject& a = *a_;
  [[maybe_unused]] engine::SceneObject& a1 = *a1_;
  [[maybe_unused]] engine::SceneObject& b = *b_;
  struct Row {
    int (*send)(engine::SceneObject&, std::string_view, const engine::Variant*, bool);
    engine::SceneObject* from;
    // Passed as the last argument. With true, a message nobody receives logs an error; the
    // returned count is 0 either way.
    bool require;
    const char* error;  // null: none
  };
  const Row rows[] = {
      {&engine::Message, &a1, true, "Message \"Nobody\" has no receiver on \"a1\""},
      {&engine::MessageUpwards, &a1, true, "MessageUpwards \"Nobody\" has no receiver on \"a1\""},
      {&engine::MessageDownwards, &root, true, "MessageDownwards \"Nobody\" has no receiver on \"root\""},
      {&engine::Message, &a1, false, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error ? row.error : "not required");
    // Without this, the error from the previous row would still be in the log and break the exact
    // comparison.
    log.Clear();
    EXPECT_EQ(row.send(*row.from, "Nobody", nullptr, row.require), 0);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), row.error ? Lines{row.error} : Lines{});
  }
  // A found receiver satisfies the requirement.
  log.Clear();
  EXPECT_EQ(engine::Message(a1, "Ping2", nullptr, true), 1);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(MessagesTest, MessageToNamedArrivesNextFrameNotInsideTheCall) {
  [[maybe_unused]] engine::SceneObject& root = *root_;
  [[maybe_unused]] engine::SceneObject& a = *a_;
  [[maybe_unused]] engine::SceneObject& a1 = *a1_;
  [[maybe_unused]] engine::SceneObject& b = *b_;
  // Neither call delivers anything itself: the trace is still empty afterwards, and the line from
  // b is there only once a frame has run.
  engine::MessageToNamed("b", "Say", "from java");
  engine::MessageToNamed("nobody", "Say", "lost");
  EXPECT_TRUE(Trace().empty());
  Frames(1);
  EXPECT_EQ(Trace(), (Lines{"b:OtherProbe.Say(from java)"}));
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), (Lines{"MessageToNamed: no object named \"nobody\""}));
  Frames(1);
  EXPECT_EQ(Trace().size(), 1u);  // delivered once
}

// Queued from inside a frame (here from a routine), it waits for the following frame.
TEST_F(MessagesTest, MessageToNamedFromInsideAFrameWaitsForTheNextOne) {
  [[maybe_unused]] engine::SceneObject& root = *root_;
  [[maybe_unused]] engine::SceneObject& a = *a_;
  [[maybe_unused]] engine::SceneObject& a1 = *a1_;
  [[maybe_unused]] engine::SceneObject& b = *b_;
  OtherProbe& host = *b.Get<OtherProbe>();
  struct Steps {
    // The coroutine keeps a reference to the caller's counter, so that counter must outlive the
    // routine. Here it does, as the routine ends during the first frame.
    static engine::Routine Run(int& frames) {
      // This wait puts the rest of the routine inside the first Frames(1), so the message is
      // queued while a frame is already in progress.
      co_await engine::NextFrame{};
      engine::MessageToNamed("a", "Ping", "");
      ++frames;
    }
  };
  int frames = 0;
  host.StartRoutine(Steps::Run(frames));
  Frames(1);
  EXPECT_EQ(frames, 1);
  // The routine has run, as frames is 1, yet its message is still waiting; the second frame
  // delivers it.
  EXPECT_TRUE(Trace().empty());
  Frames(1);
  EXPECT_EQ(Trace(), (Lines{"a:BaseProbe.Ping()", "a:OtherProbe.Ping()"}));
}

}  // namespace
