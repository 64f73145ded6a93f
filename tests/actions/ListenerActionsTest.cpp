/*
 * Feeds scripted key presses to the button listener actions and checks which events they send, in
 * which frame and in what order. SetUp builds a game manager that refers to an input handler; the
 * listeners depend on both, and some tests take one away to see what happens. Keys change through
 * InputScript, Frames lets the listeners look at them, and the events sent are collected as notes,
 * which Frame1 returns and clears. A press therefore has to come before the frame that is meant to
 * see it, and a release needs a frame of its own before the same key can count as pressed again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actions/flow/ListenForButtons.h"
#include "actions/flow/ListenForMenuActions.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/input/InputKey.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/platform/Prefs.h"
#include "flow/GameManager.h"
#include "foundation/CoreLoop.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "tests/actions/ContactActionsKit.h"

namespace actionstest {
namespace {

using engine::InputScript;
using engine::Key;
using engine::SceneObject;

// Parameters bind as the action joins its machine: set them up before.
template <class A, class F>
A& Join(engine::State& s, F&& setUp) {
  // The action is built and reset outside the state, so the values from setUp are neither
  // overwritten by Reset nor too late for binding. The state then takes over ownership and hands
  // back a reference.
  auto a = std::make_unique<A>();
  a->Reset();
  setUp(*a);
  return static_cast<A&>(s.AddAction(std::move(a)));
}

// The game manager with its input handler on the keyboard's default layout, and a listener
// object whose events are noted by state name.
class ListenerActionsTest : public ContactActionsTest {
 protected:
  void SetUp() override {
    ContactActionsTest::SetUp();
    CoreLoop::Init();
    Platform::Init();
    engine::Prefs::SetString("lastSystemVersion_InputHandler", "1.5.12620");
    SceneObject& object = SceneObject::Create("GameManager");
    gm = &object.AddComponent<GameManager>();
    gm->playerData = std::make_shared<PlayerData>();
    handler = &object.AddComponent<InputHandler>();
    // Tests that need a missing handler clear this reference, while the component itself stays on
    // the object.
    gm->inputHandler = engine::Ref<InputHandler>(handler);
    // One frame lets the new components start up, and whatever they log is dropped so that the
    // tests see just their own messages.
    Frames(1);
    log.Clear();
  }
  void TearDown() override {
    // Scripted keys are shared state outside the fixture, so a key still held would leak into the
    // next test.
    InputScript::ReleaseAll();
    ContactActionsTest::TearDown();
  }

  // Sets up a listener with four different events, one per condition. The notes argument lists the
  // events to be recorded, so a test can leave out those it does not care about.
  template <class A>
  A& Listener(std::initializer_list<const char*> notes = {"PRESSED", "RELEASED", "HELD", "FREE"}) {
    A& a = Listening<A>(SceneObject::Create("Door_1"), notes);
    a.wasPressed = engine::EventRef("PRESSED");
    a.wasReleased = engine::EventRef("RELEASED");
    a.isPressed = engine::EventRef("HELD");
    a.isNotPressed = engine::EventRef("FREE");
    return a;
  }
  // The notes of one frame, in order, then cleared.
  std::vector<std::string> Frame1() {
    Frames(1);
    std::vector<std::string> seen;
    // Several events can fall in one frame, and their order is part of what the tests compare.
    for (const Note& n : Notes()) seen.push_back(n.event);
    Notes().clear();
    return seen;
  }

  // Both are plain pointers to components owned by the scene object, so they must not be used once
  // a test has destroyed it.
  GameManager* gm = nullptr;
  InputHandler* handler = nullptr;
};

using Seen = std::vector<std::string>;

TEST_F(ListenerActionsTest, PressHoldAndReleaseFramesSendTheirEventsInOrder) {
  Listener<ListenForJump>();
  EXPECT_EQ(Frame1(), Seen({"FREE"}));
  struct Row {
    const char* step;
    bool down;
    Seen events;
  };
  // The frame of a press sends both the press and the held event, in that order, and the frame of
  // a release does the same with the released and free ones. Frames in between repeat just the
  // lasting state.
  const Row rows[] = {
      {"press", true, {"PRESSED", "HELD"}},
      {"hold", true, {"HELD"}},
      {"hold again", true, {"HELD"}},
      {"release", false, {"RELEASED", "FREE"}},
      {"idle", false, {"FREE"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    if (row.down) InputScript::Press(Key::Z);
    else InputScript::Release(Key::Z);
    EXPECT_EQ(Frame1(), row.events);
  }
}

TEST_F(ListenerActionsTest, WhilePausedOnlyDashAndBackdashStillSend) {
  handler->inputActions->evade.AddBinding(engine::InputKey::Q);
  Listener<ListenForJump>({"JUMP_DOWN"}).wasPressed = engine::EventRef("JUMP_DOWN");
  auto& dash = Listener<ListenForDash>({"DASH_DOWN"});
  dash.wasPressed = engine::EventRef("DASH_DOWN");
  auto& back = Listener<ListenForBackdash>({"EVADE_DOWN"});
  back.wasPressed = engine::EventRef("EVADE_DOWN");
  // These two go on sending while paused, so their lasting events are cleared and one press gives
  // one event each.
  for (auto* l : std::initializer_list<ListenForButton*>{&dash, &back}) {
    l->isPressed = engine::EventRef();
    l->isNotPressed = engine::EventRef();
  }
  Frames(1);
  Notes().clear();
  gm->isPaused = true;
  InputScript::Press(Key::Z);
  InputScript::Press(Key::C);
  InputScript::Press(Key::Q);
  // The jump key was pressed in the same frame, so its missing event shows that the pause held it
  // back.
  EXPECT_EQ(Frame1(), Seen({"DASH_DOWN", "EVADE_DOWN"}));
}

TEST_F(ListenerActionsTest, CastListensOnlyWhileItsActiveBoolIsNoneOrTrue) {
  struct Row {
    const char* name;
    bool bound;
    bool value;
    Seen events;
  };
  // A variable that is false silences the listener. A parameter that was never bound does not,
  // although its row also carries the value false.
  for (const Row& row : {Row{"bound to false", true, false, {}}, Row{"bound to true", true, true, {"PRESSED"}},
                         Row{"none", false, false, {"PRESSED"}}}) {
    SCOPED_TRACE(row.name);
    SceneObject& door = SceneObject::Create("Door_1");
    engine::Machine& m = MachineOn(door);
    m.Variables().Add("CanCast", engine::VarType::Bool);
    (void)m.Variables().SetBool("CanCast", row.value);
    // The variable has to be bound while the action is being set up, so Join is used here and not
    // the Listener helper.
    auto& cast = Join<ListenForCast>(m.AddState("Listen"), [&](ListenForCast& a) {
      a.wasPressed = engine::EventRef("PRESSED");
      if (row.bound) a.activeBool = engine::BoolParam::FromVariable("CanCast");
    });
    // The note stays: going back would enter the listener again, and its entry check would
    // see the same press.
    m.AddGlobalTransition("PRESSED", "PRESSED");
    m.AddState("PRESSED").Add<NoteEntry>();
    Frames(1);
    Notes().clear();
    InputScript::Press(Key::A);
    EXPECT_EQ(Frame1(), row.events);
    InputScript::Release(Key::A);
    // The key is let go and a frame passes, so that the press in the next row is a new one.
    Frames(1);
    engine::DestroyNow(cast.Owner());
  }
}

TEST_F(ListenerActionsTest, UpWithStateEntryOnlyLooksOnceOnEntryAndFinishes) {
  // The key is already down for a frame before the listener exists, so the entry check can rely
  // only on its being held.
  InputScript::Press(Key::UpArrow);
  Frames(1);
  SceneObject& door = SceneObject::Create("Door_1");
  engine::Machine& m = MachineOn(door);
  m.Variables().Add("Held", engine::VarType::Bool);
  engine::State& listen = m.AddState("Listen");
  listen.AddTransition("FINISHED", "Done");
  m.AddState("Done");
  Join<ListenForUp>(listen, [](ListenForUp& up) {
    up.stateEntryOnly = true;
    up.isPressedBool = engine::BoolParam::FromVariable("Held");
  });
  Frames(1);
  EXPECT_TRUE(m.Variables().GetBool("Held"));
  // Reaching "Done" shows that the action finished on entry and did not wait for a further key
  // change.
  EXPECT_EQ(m.ActiveStateName(), "Done");
  InputScript::Release(Key::UpArrow);
  // The key is now up, so a listener that was still looking would have set the variable back to
  // false.
  Frames(2);
  EXPECT_TRUE(m.Variables().GetBool("Held")) << "no check after the entry";
}

// The variable follows the key both ways: false before the press, true while it is held and false
// again after the release.
TEST_F(ListenerActionsTest, UpWithoutEntryOnlyMirrorsTheHeldStateEveryFrame) {
  SceneObject& door = SceneObject::Create("Door_1");
  engine::Machine& m = MachineOn(door);
  m.Variables().Add("Held", engine::VarType::Bool);
  Join<ListenForUp>(m.AddState("Listen"),
                    [](ListenForUp& up) { up.isPressedBool = engine::BoolParam::FromVariable("Held"); });
  Frames(1);
  EXPECT_FALSE(m.Variables().GetBool("Held"));
  InputScript::Press(Key::UpArrow);
  Frames(1);
  EXPECT_TRUE(m.Variables().GetBool("Held"));
  InputScript::Release(Key::UpArrow);
  Frames(1);
  EXPECT_FALSE(m.Variables().GetBool("Held"));
}

TEST_F(ListenerActionsTest, WithoutAGameManagerAListenerSendsNothing) {
  // The manager goes before the listener is made. Even the event for a key that is not pressed is
  // missing then, so the listener stays completely silent.
  engine::DestroyNow(gm->Object());
  Listener<ListenForJump>();
  InputScript::Press(Key::Z);
  EXPECT_EQ(Frame1(), Seen());
}

TEST_F(ListenerActionsTest, MenuActionsFollowThePlatformAndCanIgnoreAttack) {
  struct Row {
    const char* name;
    Key key;
    bool ignoreAttack;
    Seen events;
  };
  // Attack and cast both cancel. Ignoring attack silences that key alone, as the last row shows by
  // cancelling with cast under the same setting.
  for (const Row& row : {Row{"jump submits", Key::Z, false, {"SUBMIT"}},
                         Row{"attack cancels", Key::X, false, {"CANCEL"}},
                         Row{"attack ignored", Key::X, true, {}},
                         Row{"cast still cancels", Key::A, true, {"CANCEL"}}}) {
    SCOPED_TRACE(row.name);
    auto& menu = Listening<ListenForMenuActions>(SceneObject::Create("Menu_1"), {"SUBMIT", "CANCEL"});
    menu.submitPressed = engine::EventRef("SUBMIT");
    menu.cancelPressed = engine::EventRef("CANCEL");
    menu.ignoreAttack = engine::BoolParam(row.ignoreAttack);
    // The listener gets a frame with no key down first, so the press that follows is seen as a
    // change.
    Frames(1);
    InputScript::Press(row.key);
    EXPECT_EQ(Frame1(), row.events);
    InputScript::Release(row.key);
    EXPECT_EQ(Frame1(), Seen()) << "only the frame of the press counts";
    engine::DestroyNow(menu.Owner());
  }
}

TEST_F(ListenerActionsTest, MenuListenersLogWhatIsMissingAndStaySilent) {
  // An empty reference makes the handler unreachable while the manager is still there, which leads
  // to a different message from the one for a missing manager.
  gm->inputHandler = engine::Ref<InputHandler>();
  auto& prompt = Listening<ListenForPromptContinue>(SceneObject::Create("Prompt_1"), {"GO_ON"});
  prompt.ContinuePressed = engine::EventRef("GO_ON");
  InputScript::Press(Key::Z);
  EXPECT_EQ(Frame1(), Seen());
  const std::vector<std::string> first = log.Texts(engine::LogLevel::Error);
  // The press changes nothing: the message appears exactly once and no event is sent.
  EXPECT_EQ(std::count(first.begin(), first.end(), "Cannot listen for buttons without input handler."), 1);
  engine::DestroyNow(gm->Object());
  // Clears the first message, so the search below sees what the second listener logs.
  log.Clear();
  Listening<ListenForMenuActions>(SceneObject::Create("Menu_1"), {});
  Frames(1);
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Cannot listen for buttons without game manager."), errors.end());
}

TEST_F(ListenerActionsTest, PromptContinueSendsOnASkipButton) {
  auto& prompt = Listening<ListenForPromptContinue>(SceneObject::Create("Prompt_1"), {"GO_ON"});
  prompt.ContinuePressed = engine::EventRef("GO_ON");
  Frames(1);
  InputScript::Press(Key::C);  // dash skips
  EXPECT_EQ(Frame1(), Seen({"GO_ON"}));
  gm->isPaused = true;
  // The key has to be seen as up before it is pressed again. Otherwise the silence would come from
  // the key being held and would say nothing about the pause.
  InputScript::Release(Key::C);
  Frames(1);
  InputScript::Press(Key::C);
  EXPECT_EQ(Frame1(), Seen()) << "paused";
}

}  // namespace
}  // namespace actionstest
