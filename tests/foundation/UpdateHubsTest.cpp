/*
 * Checks the hub components that pass the engine's update phases on to subscribers, and the two
 * singleton bases that create or find a single instance per type. Hub tests subscribe an object
 * together with one of its methods, run frames and compare the call order collected in one global
 * list. Lists of subscribers may change while they are being called, and those changes count from
 * the next dispatch. The singleton tests follow creation, duplicates and destruction, for the
 * older base mostly through its log lines.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "foundation/Singleton.h"
#include "foundation/SharedUtils/CallbackHooks.h"
#include "foundation/SharedUtils/FixedUpdateCallbackHook.h"
#include "foundation/SharedUtils/LFCallbackHooks.h"
#include "foundation/SharedUtils/LateUpdateCallbackHook.h"
#include "foundation/SharedUtils/UFCallbackHooks.h"
#include "foundation/SharedUtils/ULCallbackHooks.h"
#include "foundation/SharedUtils/UpdateCallbackHook.h"
#include "tests/support/TestWorld.h"

using Tolvane::SharedUtils::CallbackHooks;
using Tolvane::SharedUtils::FixedUpdateCallbackHook;
using Tolvane::SharedUtils::HookCallback;
using Tolvane::SharedUtils::LateUpdateCallbackHook;
using Tolvane::SharedUtils::LFCallbackHooks;
using Tolvane::SharedUtils::UFCallbackHooks;
using Tolvane::SharedUtils::ULCallbackHooks;
using Tolvane::SharedUtils::UpdateCallbackHook;

// Two subsystem hubs of their own, as the fade groups and the sprite animators have.
class FadeHub final : public Tolvane::SharedUtils::Generic::LateUpdateCallbackHook<FadeHub> {};
class AnimatorHub final : public Tolvane::SharedUtils::Generic::LateUpdateCallbackHook<AnimatorHub> {};

// Placed by hand on objects in its test, never through an automatic creation, to show how a second
// copy is handled.
class PlacedSingleton final : public Tolvane::SharedUtils::ComponentSingleton<PlacedSingleton> {};

namespace {

// Shared by all subscribers so that the order between different objects can be seen. It outlives a
// test, so SetUp has to empty it.
std::vector<std::string> g_calls;

// Subscribed by address, so a Recorder must stay alive and in place for every frame in which it is
// still subscribed.
struct Recorder {
  explicit Recorder(std::string name) : name(std::move(name)) {}
  void Call() { g_calls.push_back(name); }
  std::string name;
};

class UpdateHubsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
};

TEST_F(UpdateHubsTest, InstanceCreatesOnePersistentObjectNamedAfterTheType) {
  UpdateCallbackHook* hub = UpdateCallbackHook::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->Object().name, "UpdateCallbackHook");
  EXPECT_EQ(hub->Object().Scene(), &engine::World::PersistentScene());
  EXPECT_EQ(UpdateCallbackHook::Instance(), hub);
  int hubs = 0;
  // The comparison gives 0 or 1 for each object, so the sum counts the objects that carry the hub,
  // over all scenes.
  for (engine::SceneObject* object : engine::World::AllObjects()) hubs += object->Get<UpdateCallbackHook>() != nullptr;
  EXPECT_EQ(hubs, 1);
}

TEST_F(UpdateHubsTest, SecondPlacedInstanceDestroysItsOwnObject) {
  engine::SceneObject& first = engine::SceneObject::Create("First");
  PlacedSingleton& placed = first.AddComponent<PlacedSingleton>();
  engine::SceneObject& second = engine::SceneObject::Create("Second");
  // Turns false once its object is destroyed. The plain reference `second` cannot show that and
  // must not be used after the next line.
  const engine::Ref<engine::SceneObject> secondRef(second);
  // The creation step runs inside this call, finds `first` already registered and destroys the
  // object it sits on, not just the component.
  second.AddComponent<PlacedSingleton>();
  EXPECT_FALSE(secondRef) << "destroyed at creation";
  EXPECT_EQ(PlacedSingleton::Instance(), &placed);
  EXPECT_NE(first.Scene(), &engine::World::PersistentScene()) << "a placed instance stays with its scene";
  // This base drops a duplicate silently, unlike the older Singleton base further down, which logs
  // each step.
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(UpdateHubsTest, DestroySingletonLetsTheNextInstanceCreateANewObject) {
  // Taken before the destruction, because afterwards there is nothing left to build a reference
  // from.
  const engine::Ref<engine::SceneObject> old(UpdateCallbackHook::Instance()->Object());
  UpdateCallbackHook::DestroySingleton();
  EXPECT_FALSE(UpdateCallbackHook::Exists());
  EXPECT_FALSE(old);
  UpdateCallbackHook* fresh = UpdateCallbackHook::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(UpdateCallbackHook::Exists());
  // Even though `old` is dead by now, it must not compare equal to the new object, so a stale
  // reference cannot pass for the new hub.
  EXPECT_NE(engine::Ref<engine::SceneObject>(fresh->Object()), old);
}

TEST_F(UpdateHubsTest, ChangesDuringADispatchTakeEffectFromTheNext) {
  UpdateCallbackHook* hub = UpdateCallbackHook::Instance();
  Recorder a("a"), c("c"), d("d");
  // Removes itself and adds `d` from inside its own call, which changes the list while the hub is
  // going through it.
  struct SelfRemover {
    UpdateCallbackHook* hub;
    Recorder* late;
    void Call() {
      g_calls.push_back("b");
      // The pair is built anew here and still matches, so a subscription is found by its object
      // and method and the caller keeps no handle.
      hub->OnUpdate.Unsubscribe({this, &SelfRemover::Call});
      hub->OnUpdate.Subscribe({late, &Recorder::Call});
    }
  } b{hub, &d};
  hub->OnUpdate.Subscribe({&a, &Recorder::Call});
  hub->OnUpdate.Subscribe({&b, &SelfRemover::Call});
  hub->OnUpdate.Subscribe({&c, &Recorder::Call});

  Frames(1);
  // Removing `b` must not make the hub skip `c`, and `d` must wait although it was added at the
  // end of the list.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "c"}));
  g_calls.clear();
  Frames(1);
  // `b` is gone, the others keep their order and `d` comes last, in the order of subscription.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(UpdateHubsTest, SubscriberRemovedDuringADispatchIsStillCalledInIt) {
  UpdateCallbackHook* hub = UpdateCallbackHook::Instance();
  Recorder later("later");
  struct Remover {
    UpdateCallbackHook* hub;
    Recorder* target;
    void Call() {
      g_calls.push_back("remover");
      // Removes a subscriber whose turn in this dispatch has not come yet.
      hub->OnUpdate.Unsubscribe({target, &Recorder::Call});
    }
  } remover{hub, &later};
  hub->OnUpdate.Subscribe({&remover, &Remover::Call});
  hub->OnUpdate.Subscribe({&later, &Recorder::Call});
  Frames(2);
  // Frame one gives "remover" and "later"; frame two gives only "remover". Code that unsubscribes
  // another object in a dispatch must expect one more call to it. The second Unsubscribe finds
  // nothing and is ignored.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"remover", "later", "remover"}));
}

TEST_F(UpdateHubsTest, TwiceSubscribedOnceUnsubscribedIsCalledOnce) {
  LateUpdateCallbackHook* hub = LateUpdateCallbackHook::Instance();
  Recorder a("a"), b("b");
  hub->OnLateUpdate.Subscribe({&a, &Recorder::Call});
  hub->OnLateUpdate.Subscribe({&b, &Recorder::Call});
  hub->OnLateUpdate.Subscribe({&a, &Recorder::Call});
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "a"}));
  g_calls.clear();
  // From a, b, a this leaves a, b. Had the first entry been removed, the next frame would give b,
  // a.
  hub->OnLateUpdate.Unsubscribe({&a, &Recorder::Call});  // the last subscription goes
  Recorder stranger("stranger");
  // Was never subscribed, so the call has to leave the list as it is.
  hub->OnLateUpdate.Unsubscribe({&stranger, &Recorder::Call});
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(UpdateHubsTest, ThrowingSubscriberIsLoggedAndTheNextStillRuns) {
  UpdateCallbackHook* hub = UpdateCallbackHook::Instance();
  struct Thrower {
    void Call() { throw std::runtime_error("subscriber broke"); }
  } thrower;
  Recorder after("after");
  hub->OnUpdate.Subscribe({&thrower, &Thrower::Call});
  hub->OnUpdate.Subscribe({&after, &Recorder::Call});
  // Two frames show that a thrower stays subscribed: it throws and is logged in each of them, and
  // `after` runs both times.
  Frames(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"after", "after"}));
  EXPECT_EQ(log.Texts(engine::LogLevel::Exception), (std::vector<std::string>{"subscriber broke", "subscriber broke"}));
}

TEST_F(UpdateHubsTest, ClosedHubsAreSeparateObjectsWithSeparateSubscribers) {
  Recorder fade("fade"), animator("animator");
  FadeHub::Instance()->OnLateUpdate.Subscribe({&fade, &Recorder::Call});
  AnimatorHub::Instance()->OnLateUpdate.Subscribe({&animator, &Recorder::Call});
  // Creates the general hub as well, so the zero count below speaks of a live hub that the other
  // two did not subscribe to.
  LateUpdateCallbackHook::Instance();
  EXPECT_NE(&FadeHub::Instance()->Object(), &AnimatorHub::Instance()->Object());
  EXPECT_EQ(FadeHub::Instance()->Object().name, "FadeHub");
  EXPECT_EQ(AnimatorHub::Instance()->Object().name, "AnimatorHub");
  EXPECT_EQ(LateUpdateCallbackHook::Instance()->OnLateUpdate.SubscriberCount(), 0u);
  // Only the animator's entry goes. If the two hubs shared a list or an instance, the frame below
  // could not give just "fade".
  AnimatorHub::Instance()->OnLateUpdate.Unsubscribe({&animator, &Recorder::Call});
  Frames(1);
  EXPECT_EQ(g_calls, std::vector<std::string>{"fade"});
}

// A component subscriber destroyed without unsubscribing is skipped rather than called.
class Subscriber final : public engine::Component {
 public:
  void Call() { g_calls.push_back(Object().name); }
};

TEST_F(UpdateHubsTest, DestroyedComponentSubscriberIsSkipped) {
  UpdateCallbackHook* hub = UpdateCallbackHook::Instance();
  Subscriber& gone = engine::SceneObject::Create("gone").AddComponent<Subscriber>();
  Subscriber& kept = engine::SceneObject::Create("kept").AddComponent<Subscriber>();
  hub->OnUpdate.Subscribe({&gone, &Subscriber::Call});
  hub->OnUpdate.Subscribe({&kept, &Subscriber::Call});
  // The subscription is left in place on purpose. The hub has to notice that the component is
  // gone, as calling it would use a destroyed object.
  engine::DestroyNow(gone.Object());
  Frames(1);
  EXPECT_EQ(g_calls, std::vector<std::string>{"kept"});
}

// Which events a hub raises in one frame, in call order.
template <class Hub>
std::vector<std::string> RecordOneFrame() {
  // Starts empty for each hub, so the returned copy holds the calls of a single frame.
  g_calls.clear();
  Hub* hub = Hub::Instance();
  Recorder update("update"), late("late"), fixed("fixed");
  // Asks at compile time whether this hub has the event, so one template serves hubs with one, two
  // or three of them. The branch for a missing event is not compiled.
  if constexpr (requires { hub->OnUpdate; }) hub->OnUpdate.Subscribe({&update, &Recorder::Call});
  if constexpr (requires { hub->OnLateUpdate; }) hub->OnLateUpdate.Subscribe({&late, &Recorder::Call});
  if constexpr (requires { hub->OnFixedUpdate; }) hub->OnFixedUpdate.Subscribe({&fixed, &Recorder::Call});
  engine::Engine::Frame();
  // The recorders are locals whose addresses the hub holds, so they must be taken out before the
  // function returns, or a later frame would call dead objects.
  if constexpr (requires { hub->OnUpdate; }) hub->OnUpdate.Unsubscribe({&update, &Recorder::Call});
  if constexpr (requires { hub->OnLateUpdate; }) hub->OnLateUpdate.Unsubscribe({&late, &Recorder::Call});
  if constexpr (requires { hub->OnFixedUpdate; }) hub->OnFixedUpdate.Unsubscribe({&fixed, &Recorder::Call});
  return g_calls;
}

TEST_F(UpdateHubsTest, EachHubRaisesItsEventsAtTheirPhases) {
  // Hubs created now start at the next frame; run that one before recording.
  CallbackHooks::Instance();
  UpdateCallbackHook::Instance();
  LateUpdateCallbackHook::Instance();
  FixedUpdateCallbackHook::Instance();
  LFCallbackHooks::Instance();
  UFCallbackHooks::Instance();
  ULCallbackHooks::Instance();
  Frames(1);
  // Fixes the physics steps at two a frame, so "fixed" appears twice and ahead of "update" and
  // "late" whatever the frame's length.
  Clock().ForcePhysicsSteps(2);
  struct Row {
    const char* hub;
    std::vector<std::string> calls;
    std::vector<std::string> expected;
  };
  // Entries in a braced list are evaluated from left to right, so each row runs its own frame
  // before the next row begins. All recording is done before the loop below compares anything.
  const std::vector<Row> rows = {
      {"CallbackHooks", RecordOneFrame<CallbackHooks>(), {"fixed", "fixed", "update", "late"}},
      {"UpdateCallbackHook", RecordOneFrame<UpdateCallbackHook>(), {"update"}},
      {"LateUpdateCallbackHook", RecordOneFrame<LateUpdateCallbackHook>(), {"late"}},
      {"FixedUpdateCallbackHook", RecordOneFrame<FixedUpdateCallbackHook>(), {"fixed", "fixed"}},
      {"LFCallbackHooks", RecordOneFrame<LFCallbackHooks>(), {"fixed", "fixed", "late"}},
      {"UFCallbackHooks", RecordOneFrame<UFCallbackHooks>(), {"fixed", "fixed", "update"}},
      {"ULCallbackHooks", RecordOneFrame<ULCallbackHooks>(), {"update", "late"}},
  };
  // Reports the hub's name with a failed row and still goes on to the others.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hub);
    EXPECT_EQ(row.calls, row.expected);
  }
}

}  // namespace

// Declared outside any namespace, as the log texts and object names below contain the bare type
// name. Each singleton test has a type of its own, because the quitting mark applies to a whole
// type.
class Legacy final : public Singleton<Legacy> {};
// Its own creation step skips the base's, so two instances can live at once.
class LegacyPair final : public Singleton<LegacyPair> {
 public:
  void OnCreate() override {}
};
class LegacyPlaced final : public Singleton<LegacyPlaced> {};

namespace {

using SingletonTest = testsupport::EngineTest;

TEST_F(SingletonTest, InstanceWithNoneCreatesAPersistentObject) {
  Legacy* created = Legacy::instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Object().name, "(singleton) Legacy");
  EXPECT_EQ(created->Object().Scene(), &engine::World::PersistentScene());
  const std::string id = std::to_string(created->InstanceId());
  // The first two lines come from the component's creation step, and the third from instance()
  // once the new object is ready, so the order is part of the check.
  EXPECT_EQ(log.Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"TEST1 - AWAKE - " + id, "TEST2 - NEW INSTANCE - " + id,
                                      "[Singleton] An instance of Legacy is needed in the scene, so '(singleton) Legacy' "
                                      "was created to persist across scene loads."}));
  // The second call finds the existing instance and creates nothing.
  EXPECT_EQ(Legacy::instance(), created);
}

TEST_F(SingletonTest, SecondPlacedInstanceIsDestroyedAndDestructionMarksQuitting) {
  LegacyPlaced& first = engine::SceneObject::Create("A").AddComponent<LegacyPlaced>();
  engine::SceneObject& secondObject = engine::SceneObject::Create("B");
  // Kept for the check after AddComponent, which destroys the object that `secondObject` refers
  // to.
  const engine::Ref<engine::SceneObject> secondRef(secondObject);
  secondObject.AddComponent<LegacyPlaced>();
  EXPECT_FALSE(secondRef);
  const std::vector<std::string> info = log.Texts(engine::LogLevel::Info);
  // Two lines belong to the first instance and two to the duplicate, the last being its
  // destruction. Stopping here on a wrong size protects the indexing below.
  ASSERT_EQ(info.size(), 4u);
  EXPECT_EQ(info[1], "TEST2 - NEW INSTANCE - " + std::to_string(first.InstanceId()));
  // Searching backwards from position 0 can match only at the start, so this tests the prefix. The
  // duplicate is gone and its id cannot be asked for, so the next line only rules out the first
  // one's.
  EXPECT_EQ(info[3].rfind("TEST3 - DESTROYED - ", 0), 0u) << info[3];
  EXPECT_NE(info[3], "TEST3 - DESTROYED - " + std::to_string(first.InstanceId()));
  // The duplicate's destruction counts as quitting for the whole type.
  EXPECT_EQ(LegacyPlaced::instance(), nullptr);
  // The first instance is still alive, yet instance() gives null and warns. Callers therefore have
  // to expect null from it even while an instance exists.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "[Singleton] Instance 'LegacyPlaced' already destroyed on application quit. Won't create "
                           "again - returning null."));
}

TEST_F(SingletonTest, TwoObjectsFoundLogsTheErrorAndReturnsTheFirst) {
  LegacyPair& first = engine::SceneObject::Create("A").AddComponent<LegacyPair>();
  engine::SceneObject::Create("B").AddComponent<LegacyPair>();
  // Neither object went through the base's creation step, so both are still there when instance()
  // looks. It reports the error but still returns a usable instance, the one created first.
  EXPECT_EQ(LegacyPair::instance(), &first);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"[Singleton] Something went really wrong  - there should never be more than one "
                                     "singleton! Reopening the scene might fix it."});
}

}  // namespace
