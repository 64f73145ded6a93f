/*
 * Exercises several small components through a running test engine: the shared GUI drawer, the
 * on-demand initialisation helpers, text capture, and a few marker and state machine pieces. Three
 * probe components stand in for real users: one journals its draws, one counts its initialisation
 * steps and one updates a capture every frame. Tests build objects, often inactive first so that
 * fields can be set before activation, then step frames and inspect the probes. The draw journal
 * and the on-screen keyboard are static state that the fixtures reset.
 */
#include "foundation/GUIDrawer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/AnyVar.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScreenKeyboard.h"
#include "engine/reflect/Reflect.h"
#include "foundation/AwakenChildren.h"
#include "foundation/DeprecatedPrefab.h"
#include "foundation/GetConstantsValue.h"
#include "foundation/IInitialisable.h"
#include "foundation/IOnGUI.h"
#include "foundation/InitialiseChildren.h"
#include "foundation/InputCapture.h"
#include "foundation/RegionDebugger.h"
#include "tests/support/TestWorld.h"

// Records its draws into a shared journal.
class DepthDrawer final : public engine::Component, public IOnGUI {
 public:
  // Shared by the instances so that the order between drawers is visible, which also means it
  // survives from test to test until cleared.
  static inline std::vector<int> drawn;
  int depth = 0;

  int GUIDepth() const override { return depth; }
  void DrawGUI() override { drawn.push_back(depth); }
};

// Counts the engine's creation step and the on-demand steps.
class InitProbe final : public engine::Component, public IInitialisable {
 public:
  // Raised by the engine's own creation step, while the two counters below follow the on-demand
  // calls.
  int creates = 0;
  int awakes = 0;
  int starts = 0;

  bool OnAwake() override {
    // The counter doubles as the guard: the first call returns true, later ones return false and
    // change nothing.
    if (awakes > 0) return false;
    ++awakes;
    return true;
  }
  bool OnStartInit() override {
    // Starting implies awakening, so a caller may go straight to this step. If OnAwake already
    // ran, the call does nothing.
    OnAwake();
    if (starts > 0) return false;
    ++starts;
    return true;
  }
  engine::SceneObject& GameObject() override { return Object(); }

 protected:
  void OnCreate() override { ++creates; }
};

// Feeds its capture once per frame, as a text field would.
class CaptureHost final : public engine::Component {
 public:
  InputCapture capture;

 protected:
  void OnFrame() override { capture.Update(); }
};

REFLECT_TYPE(DepthDrawer, engine::Component) {}
REFLECT_TYPE(InitProbe, engine::Component) {}
REFLECT_TYPE(CaptureHost, engine::Component) {}

namespace {

using engine::SceneObject;

class GUIDrawerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Draws left by an earlier test would otherwise be counted here.
    DepthDrawer::drawn.clear();
  }

  DepthDrawer& Drawer(int depth) {
    auto& d = SceneObject::Create("Drawer").AddComponent<DepthDrawer>();
    d.depth = depth;
    return d;
  }

  // The draws of one frame, whatever the number of GUI passes the driver runs: each pass
  // repeats the same order, so the first pass is the sequence up to the first repeat length.
  std::vector<int> OneFrame(size_t perPass) {
    DepthDrawer::drawn.clear();
    Frames(1);
    std::vector<int> all = DepthDrawer::drawn;
    // A short result is returned as it is, so the caller's comparison fails or, for an empty
    // expectation, succeeds.
    if (all.size() < perPass) return all;
    // With perPass 2 and draws {0, 10, 0, 10}, index 2 is compared with index 0 and index 3 with
    // index 1. perPass must not be 0, because it is the divisor.
    for (size_t i = perPass; i < all.size(); ++i) EXPECT_EQ(all[i], all[i % perPass]) << "passes differ";
    all.resize(perPass);
    return all;
  }
};

TEST_F(GUIDrawerTest, DrawsInAscendingDepthAndSwitchesOffWhenEmpty) {
  DepthDrawer& high = Drawer(10);
  DepthDrawer& low = Drawer(0);
  // The deeper drawer is registered first, so the expected {0, 10} can't come from registration
  // order.
  GUIDrawer::AddDrawer(&high);
  GUIDrawer::AddDrawer(&low);
  GUIDrawer* drawer = GUIDrawer::instance();
  ASSERT_NE(drawer, nullptr);
  EXPECT_EQ(drawer->Object().name, "GUI Drawer");
  EXPECT_TRUE(drawer->Enabled());
  EXPECT_EQ(OneFrame(2), (std::vector<int>{0, 10}));

  GUIDrawer::RemoveDrawer(&low);
  EXPECT_TRUE(drawer->Enabled());
  GUIDrawer::RemoveDrawer(&high);
  EXPECT_FALSE(drawer->Enabled());
  EXPECT_TRUE(OneFrame(1).empty());
}

TEST_F(GUIDrawerTest, AddingARegisteredDrawerChangesNothing) {
  DepthDrawer& one = Drawer(3);
  GUIDrawer::AddDrawer(&one);
  GUIDrawer::AddDrawer(&one);
  EXPECT_EQ(OneFrame(1), (std::vector<int>{3}));
  // After two adds a single removal switches the drawer off, which shows that the second add made
  // no entry.
  GUIDrawer::RemoveDrawer(&one);
  EXPECT_FALSE(GUIDrawer::instance()->Enabled());
}

TEST_F(GUIDrawerTest, ADestroyedDrawerIsSkippedAndDropped) {
  DepthDrawer& kept = Drawer(1);
  DepthDrawer& gone = Drawer(5);
  GUIDrawer::AddDrawer(&kept);
  GUIDrawer::AddDrawer(&gone);
  EXPECT_EQ(OneFrame(2), (std::vector<int>{1, 5}));
  // Destroyed without RemoveDrawer, so the GUI drawer has to notice by itself that the entry is
  // dead.
  engine::DestroyNow(gone.Object());
  EXPECT_EQ(OneFrame(1), (std::vector<int>{1}));
  // The destroyed one no longer counts as registered: removing the last live one switches off.
  GUIDrawer::RemoveDrawer(&kept);
  EXPECT_FALSE(GUIDrawer::instance()->Enabled());
}

TEST_F(GUIDrawerTest, ASecondDrawerComponentRemovesItself) {
  DepthDrawer& one = Drawer(0);
  GUIDrawer::AddDrawer(&one);
  GUIDrawer* first = GUIDrawer::instance();
  SceneObject& other = SceneObject::Create("Other");
  // Handles are used because the component is expected to vanish during the frame, after which a
  // plain reference to it would dangle.
  const engine::Ref<SceneObject> otherHandle(other);
  const engine::Ref<GUIDrawer> second(&other.AddComponent<GUIDrawer>());
  Frames(1);
  EXPECT_FALSE(second.IsAlive());
  EXPECT_TRUE(otherHandle.IsAlive()) << "only the component goes";
  EXPECT_EQ(GUIDrawer::instance(), first);
}

class InitialiseTest : public testsupport::EngineTest {};

TEST_F(InitialiseTest, FullInitRunsEachStepOnceOnInactiveChildren) {
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& child = SceneObject::Create("Child");
  child.Transform().SetParent(&root.Transform());
  child.SetActive(false);
  auto& probe = child.AddComponent<InitProbe>();
  IInitialisable::DoFullInit(root);
  EXPECT_EQ(probe.awakes, 1);
  EXPECT_EQ(probe.starts, 1);
  // The child stays inactive throughout, so the helper reached it without switching it on.
  EXPECT_EQ(probe.creates, 0) << "the engine's own steps wait for activation";
  // The probe's guards hold its counters at 1 even if its steps are called again.
  IInitialisable::DoFullInitForcePool(root);
  EXPECT_EQ(probe.awakes, 1);
  EXPECT_EQ(probe.starts, 1);
}

TEST_F(InitialiseTest, InitialiseChildrenAwakensAtCreationAndStartsAtStart) {
  SceneObject& root = SceneObject::Create("Root");
  // Keeping the root inactive delays its creation step until the child and the probe are in place.
  root.SetActive(false);
  SceneObject& child = SceneObject::Create("Child");
  child.Transform().SetParent(&root.Transform());
  child.SetActive(false);
  auto& probe = child.AddComponent<InitProbe>();
  root.AddComponent<InitialiseChildren>();
  root.SetActive(true);
  // Awakening happens inside SetActive; the start step waits for the first frame.
  EXPECT_EQ(probe.awakes, 1);
  EXPECT_EQ(probe.starts, 0);
  Frames(1);
  EXPECT_EQ(probe.starts, 1);
  EXPECT_FALSE(child.OwnActive());
}

TEST_F(InitialiseTest, AwakenChildrenWakesAnInactiveTargetOnce) {
  SceneObject& root = SceneObject::Create("Root");
  root.SetActive(false);
  SceneObject& target = SceneObject::Create("Target");
  target.SetActive(false);
  SceneObject& awake = SceneObject::Create("Awake");
  auto& probe = target.AddComponent<InitProbe>();
  auto& awaken = root.AddComponent<AwakenChildren>();
  // One target is inactive and one is already active, to show that just the first is switched off
  // again later.
  awaken.awakenTarget = {engine::Ref<SceneObject>(target), engine::Ref<SceneObject>(awake)};
  root.SetActive(true);
  EXPECT_TRUE(target.OwnActive());
  // Activating the target ran its creation step at once, within the activation of the root.
  EXPECT_EQ(probe.creates, 1);
  Frames(1);
  EXPECT_FALSE(target.OwnActive());
  EXPECT_TRUE(awake.OwnActive()) << "a target active from the start is left alone";
  EXPECT_EQ(probe.creates, 1);
  // The on-demand start has also run by the end of the frame, although the target is inactive
  // again.
  EXPECT_EQ(probe.starts, 1);
}

TEST_F(InitialiseTest, GatherFSMsAddsMachineObjectsBelowOnce) {
  SceneObject& root = SceneObject::Create("Root");
  root.AddComponent<engine::Machine>();
  SceneObject& a = SceneObject::Create("A");
  a.Transform().SetParent(&root.Transform());
  a.AddComponent<engine::Machine>();
  a.AddComponent<engine::Machine>();
  SceneObject& b = SceneObject::Create("B");
  b.Transform().SetParent(&a.Transform());
  b.SetActive(false);
  b.AddComponent<engine::Machine>();
  auto& awaken = root.AddComponent<AwakenChildren>();
  awaken.awakenTarget = {engine::Ref<SceneObject>(b)};
  awaken.GatherFSMs();
  // B was listed beforehand and is not added twice, A appears once despite its two machines, and
  // the root's own machine does not count. Existing entries keep their place at the front.
  EXPECT_EQ(awaken.awakenTarget, (std::vector<engine::Ref<SceneObject>>{b, a}));
}

class InputCaptureTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    // Keyboard support is static, so leaving it on would change how later capture tests behave.
    engine::ScreenKeyboard::SetSupported(false);
    engine::ScreenKeyboard::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(InputCaptureTest, AReturnInTheFirstFrameDoesNotStopIt) {
  auto& host = SceneObject::Create("Field").AddComponent<CaptureHost>();
  std::vector<std::string> closed;
  host.capture.OnKeyboardClosed = [&closed](const std::string& text) { closed.push_back(text); };
  host.capture.StartCapturing("");
  // The letters of the first frame are kept while the return is ignored.
  engine::InputScript::TypeText("ab\r");
  Frames(1);
  EXPECT_TRUE(host.capture.IsCapturing());
  EXPECT_EQ(host.capture.GetCapturedInput(), "ab");
  // Handled in order: x is added and erased, c makes "abc", and the return now ends the capture
  // and reports the text once.
  engine::InputScript::TypeText("x\bc\r");
  Frames(1);
  EXPECT_FALSE(host.capture.IsCapturing());
  EXPECT_EQ(closed, (std::vector<std::string>{"abc"}));
}

TEST_F(InputCaptureTest, BackspaceOnEmptyTextChangesNothing) {
  auto& host = SceneObject::Create("Field").AddComponent<CaptureHost>();
  host.capture.StartCapturing("");
  engine::InputScript::TypeText("\b\b");
  Frames(1);
  EXPECT_EQ(host.capture.GetCapturedInput(), "");
  // Typing after the surplus backspaces shows that they are not carried over to later text.
  engine::InputScript::TypeText("q");
  Frames(1);
  EXPECT_EQ(host.capture.GetCapturedInput(), "q");
}

TEST_F(InputCaptureTest, AnOnScreenKeyboardCountsOnlyWhenDone) {
  engine::ScreenKeyboard::SetSupported(true);
  auto& host = SceneObject::Create("Field").AddComponent<CaptureHost>();
  std::vector<std::string> closed;
  host.capture.OnKeyboardClosed = [&closed](const std::string& text) { closed.push_back(text); };
  host.capture.StartCapturing("Ho");
  auto keyboard = engine::ScreenKeyboard::Current();
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard->text, "Ho");
  EXPECT_FALSE(keyboard->Autocorrect());
  // Cancelling leaves the capture running, but the keyboard's text is still picked up, and the
  // explicit stop below reports "Hum".
  keyboard->Finish(engine::ScreenKeyboardStatus::Canceled, "Hum");
  Frames(1);
  EXPECT_TRUE(host.capture.IsCapturing());
  host.capture.StopCapturing();
  EXPECT_EQ(closed, (std::vector<std::string>{"Hum"}));

  host.capture.StartCapturing("A");
  // Done ends the capture in the next update without a call to StopCapturing.
  engine::ScreenKeyboard::Current()->Finish(engine::ScreenKeyboardStatus::Done, "Abc");
  Frames(1);
  EXPECT_FALSE(host.capture.IsCapturing());
  EXPECT_EQ(closed, (std::vector<std::string>{"Hum", "Abc"}));
}

class MarkersTest : public testsupport::EngineTest {};

TEST_F(MarkersTest, RegionDebuggerComplainsAndDeprecatedPrefabSwitchesOff) {
  SceneObject& o = SceneObject::Create("Marked");
  o.AddComponent<RegionDebugger>();
  auto& deprecated = o.AddComponent<DeprecatedPrefab>();
  Frames(1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Region debugger is exists in scene! These should be removed before release."}));
  // The marker disables itself and leaves its object active.
  EXPECT_FALSE(deprecated.Enabled());
  EXPECT_TRUE(o.OwnActive());
}

TEST_F(MarkersTest, GetConstantsValueStoresByTheVariablesType) {
  SceneObject& host = SceneObject::Create("Host");
  auto& machine = host.AddComponent<engine::Machine>();
  // Asserted because the variable and state lookups below rely on the machine having loaded.
  ASSERT_TRUE(machine.LoadFromJson(R"({"variables": [
      {"type": "int", "name": "Width", "value": 0},
      {"type": "float", "name": "Wait", "value": 0},
      {"type": "vector3", "name": "Where", "value": {"x": 1, "y": 2, "z": 3}}],
      "states": [{"name": "Read", "actions": [
        {"type": "GetConstantsValue", "fields": {"variableName": "MM_VIDEO_RESX", "storeValue": {"var": "Width"}}},
        {"type": "GetConstantsValue", "fields": {"variableName": "FRAME_WAIT", "storeValue": {"var": "Wait"}}},
        {"type": "GetConstantsValue", "fields": {"variableName": "FRAME_WAIT", "storeValue": {"var": "Where"}}}]}]})"));
  Frames(1);
  EXPECT_EQ(machine.Variables().GetInt("Width"), 1920);
  EXPECT_FLOAT_EQ(machine.Variables().GetFloat("Wait"), 0.165f);
  // A constant that doesn't fit a vector variable leaves it untouched, and the action still
  // finishes, so the state is not held up.
  EXPECT_EQ(machine.Variables().GetVec3("Where"), engine::Vec3(1, 2, 3));
  for (const auto& action : machine.FindState("Read")->Actions()) EXPECT_TRUE(action->finished);
}

}  // namespace
