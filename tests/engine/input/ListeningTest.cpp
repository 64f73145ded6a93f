/*
 * Exercises binding capture: an action is told to listen, a control or key is pressed, frames run,
 * and the tests read back the binding names and the callbacks that fired. The fixture builds one
 * set of three actions, two of which share RightBumper, and attaches one test pad. The controller
 * callbacks append text to a shared list, so the order of found, added and rejected is checked
 * along with the wording. A press has to be followed by a frame before its effect can be expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ActionSet.h"
#include "engine/input/DeviceBindingSource.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyBindingSource.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ActionSet;
using engine::BindingListenOptions;
using engine::BindingSource;
using engine::BindingSourceRejectionType;
using engine::InputAction;
using engine::InputControlType;
using engine::InputKey;
using engine::InputScript;
using engine::Key;

// Keeps the order of Bindings(), so comparing the result checks each binding's position as well as
// its presence.
std::vector<std::string> Names(const InputAction& a) {
  std::vector<std::string> out;
  for (const auto& b : a.Bindings()) out.push_back(b->Name());
  return out;
}

class ListeningTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    jump = &set.CreateAction("Jump");
    quickCast = &set.CreateAction("Quick Cast");
    paneRight = &set.CreateAction("Pane Right");
    jump->AddBinding(InputKey::Z);
    jump->AddBinding(InputControlType::Action1);
    quickCast->AddBinding(InputControlType::RightBumper);
    // Added as a default, unlike the same control on Quick Cast, so ResetBindings can bring it
    // back after another action has taken it.
    paneRight->AddDefaultBinding(InputControlType::RightBumper);
    pad = &engine::DeviceManager::AttachTestDevice("Pad", engine::DeviceStyle::XboxOne);
  }
  void TearDown() override {
    // Mirrors SetUp: the set goes first, while what the base fixture set up is still in place.
    set.Destroy();
    EngineTest::TearDown();
  }

  // Controller-widget options: controllers only, one binding per kind, taken from others.
  BindingListenOptions ControllerOptions() {
    BindingListenOptions o;
    o.includeKeys = false;
    o.includeControllers = true;
    o.includeMouseButtons = false;
    o.maxAllowedBindingsPerType = 1;
    o.unsetDuplicateBindingsOnSet = true;
    // The callbacks capture this, so a listener using these options must not run after the fixture
    // is gone.
    o.onBindingFound = [this](InputAction&, const BindingSource& b) {
      events.push_back("found " + b.Name());
      // The return value decides: false refuses the candidate, so Start is reported as found but
      // never bound.
      return b.Name() != "Start";
    };
    o.onBindingAdded = [this](InputAction& a, const BindingSource& b) {
      events.push_back("added " + b.Name() + " to " + a.Name());
    };
    o.onBindingRejected = [this](InputAction&, const BindingSource& b, BindingSourceRejectionType r) {
      events.push_back("rejected " + b.Name() + " " + engine::BindingSourceRejectionTypeName(r));
    };
    return o;
  }
  void Tap(InputControlType c) {
    // One frame sees the press and the next the release, so a following Tap begins with the
    // control up.
    pad->Press(c);
    Frames(1);
    pad->Release(c);
    Frames(1);
  }

  ActionSet set;
  InputAction* jump = nullptr;
  InputAction* quickCast = nullptr;
  InputAction* paneRight = nullptr;
  engine::InputDevice* pad = nullptr;
  // Callback texts in call order; a test that listens several times has to clear it between
  // rounds.
  std::vector<std::string> events;
};

TEST_F(ListeningTest, NewControlReplacesTheOldOneInPlaceAndLeavesOtherActions) {
  jump->ListenForBinding(ControllerOptions());
  Tap(InputControlType::RightBumper);
  EXPECT_FALSE(jump->IsListening());
  EXPECT_EQ(events, (std::vector<std::string>{"found RightBumper", "added RightBumper to Jump"}));
  // Z is a key and does not count against the limit of one controller binding. Action1 does, so
  // RightBumper takes its second place instead of being appended.
  EXPECT_EQ(Names(*jump), (std::vector<std::string>{"Z", "RightBumper"}));
  EXPECT_TRUE(Names(*quickCast).empty());
  // Pane Right lost its default too; resetting it to defaults gives it back.
  EXPECT_TRUE(Names(*paneRight).empty());
  paneRight->ResetBindings();
  EXPECT_EQ(Names(*paneRight), (std::vector<std::string>{"RightBumper"}));
}

TEST_F(ListeningTest, RefusedCandidateKeepsListening) {
  jump->ListenForBinding(ControllerOptions());
  Tap(InputControlType::Start);
  EXPECT_TRUE(jump->IsListening());
  EXPECT_EQ(Names(*jump), (std::vector<std::string>{"Z", "Action1"}));
  Tap(InputControlType::Action3);
  // Refusal through the found callback is silent: no "rejected" entry follows "found Start", and
  // the next control is still accepted.
  EXPECT_EQ(events, (std::vector<std::string>{"found Start", "found Action3", "added Action3 to Jump"}));
}

TEST_F(ListeningTest, RejectionsNameTheReason) {
  struct Row {
    const char* name;
    bool unset;
    InputControlType control;
    const char* expected;
  };
  // The first row shows that unsetting duplicates does not help when the control is already on the
  // listening action itself. In the second, unsetting is off, so the bindings of the other actions
  // block RightBumper instead of losing it.
  const Row rows[] = {
      {"already on this action", true, InputControlType::Action1, "rejected Action1 DuplicateBindingOnAction"},
      {"on another action", false, InputControlType::RightBumper,
       "rejected RightBumper DuplicateBindingOnActionSet"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    events.clear();
    BindingListenOptions o = ControllerOptions();
    o.unsetDuplicateBindingsOnSet = row.unset;
    jump->ListenForBinding(o);
    Tap(row.control);
    // Stops the test before events[1] could be read out of range. Entry 0 is the "found" text,
    // since that callback runs before the duplicate is rejected.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], row.expected);
    EXPECT_TRUE(jump->IsListening());
    EXPECT_EQ(Names(*quickCast), (std::vector<std::string>{"RightBumper"}));
    // A rejection leaves the listener running, so it is ended here before the next row starts with
    // its own options.
    jump->StopListening();
  }
}

TEST_F(ListeningTest, KeysWithModifiersAndOneListenerPerSet) {
  BindingListenOptions o;
  o.includeControllers = false;
  o.maxAllowedBindingsPerType = 1;
  o.onBindingAdded = [this](InputAction& a, const BindingSource& b) { events.push_back(a.Name() + "=" + b.Name()); };
  quickCast->ListenForBinding(o);
  jump->ListenForBinding(o);  // stops the first
  EXPECT_FALSE(quickCast->IsListening());
  InputScript::Press(Key::LeftShift);
  Frames(1);
  EXPECT_TRUE(jump->IsListening());  // a modifier alone is no candidate
  // LeftShift is still down from the step before, so X is captured together with it, and the name
  // says Shift without the side.
  InputScript::Press(Key::X);
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"Jump=Shift + X"}));
  EXPECT_EQ(Names(*jump), (std::vector<std::string>{"Shift + X", "Action1"}));
}

TEST_F(ListeningTest, DeviceDetachedWhileListeningLogsOnceAndKeepsListening) {
  jump->ListenForBinding(ControllerOptions());
  pad->Press(InputControlType::Action4);
  // No frame has run since the press, so Action4 is down on a pad that is gone by the next update.
  // It must not become a candidate, which is why events stays empty.
  engine::DeviceManager::Detach(*pad);
  Frames(1);
  EXPECT_TRUE(jump->IsListening());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Device Pad was detached while Jump listens for a binding; its controls no longer count"));
  EXPECT_TRUE(events.empty());
  // A second detach of the same pad is reported as an error, separate from the listening warning.
  engine::DeviceManager::Detach(*pad);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DeviceManager.Detach: Pad is not attached"));
  // A pad attached in the middle of listening counts at once; ListenForBinding is not called
  // again.
  auto& second = engine::DeviceManager::AttachTestDevice("Second", engine::DeviceStyle::PlayStation4);
  second.Press(InputControlType::Action4);
  Frames(1);
  EXPECT_EQ(Names(*jump), (std::vector<std::string>{"Z", "Action4"}));
}

}  // namespace
