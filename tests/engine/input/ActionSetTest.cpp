/*
 * Feeds keyboard, mouse and pad input to an ActionSet and checks what its actions report. A test
 * creates actions and binds them, changes the input through InputScript or an attached test pad,
 * and calls Frames before it reads pressed states or values, because actions take in input during
 * an update. The tests of the binding lists read them straight after the call that changed them.
 * Reset ties an action's two lists together: it rebuilds the live bindings from the defaults.
 */
#include "engine/input/ActionSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/input/DeviceBindingSource.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyBindingSource.h"
#include "engine/input/MouseBindingSource.h"
#include "engine/input/TwoAxisAction.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ActionSet;
using engine::BindingSourceType;
using engine::InputAction;
using engine::InputControlType;
using engine::InputKey;
using engine::InputScript;
using engine::Key;

class ActionSetTest : public testsupport::EngineTest {
 protected:
  // Attaching a pad does not make it the active device, so the helper also activates it; a test
  // can then rely on this pad from its first update.
  engine::InputDevice& Pad(engine::DeviceStyle style = engine::DeviceStyle::XboxOne) {
    auto& pad = engine::DeviceManager::AttachTestDevice("Test Pad", style);
    engine::DeviceManager::Activate(pad);
    return pad;
  }
};

// Pins the comparison to value > stateThreshold: with a threshold of 0.3 a stick at exactly 0.3 is
// not pressed, while 0.31 is.
TEST_F(ActionSetTest, StateThresholdIsStrict) {
  struct Row {
    float threshold;
    float stick;
    bool pressed;
  };
  // The last row guards the zero threshold: with >= instead of >, a stick at rest would count as
  // pressed.
  const Row rows[] = {{0.3f, 0.3f, false}, {0.3f, 0.31f, true}, {0.5f, 0.5f, false},
                      {0.5f, 0.6f, true},  {0.0f, 0.01f, true}, {0.0f, 0.0f, false}};
  ActionSet set;
  InputAction& left = set.CreateAction("Left");
  left.AddDefaultBinding(InputControlType::LeftStickLeft);
  auto& pad = Pad();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.threshold * 100 + row.stick);
    left.stateThreshold = row.threshold;
    // Left is the negative x side, and the LeftStickLeft binding reports it as a positive amount:
    // x = -0.31 reads as 0.31.
    pad.SetLeftStick({-row.stick, 0.0f});
    Frames(1);
    // The raw value does not depend on the threshold, so a row that is not pressed still reads its
    // full stick amount.
    EXPECT_FLOAT_EQ(left.RawValue(), row.stick);
    EXPECT_EQ(left.IsPressed(), row.pressed);
  }
}

TEST_F(ActionSetTest, WasPressedOnlyInTheUpdateOfThePress) {
  ActionSet set;
  InputAction& jump = set.CreateAction("Jump");
  jump.AddDefaultBinding(InputKey::Z);
  InputScript::Press(Key::Z);
  Frames(1);
  EXPECT_TRUE(jump.WasPressed());
  EXPECT_TRUE(jump.IsPressed());
  // Nothing changes before this second update: Z stays down, so the press edge is gone while the
  // held state remains.
  Frames(1);
  EXPECT_FALSE(jump.WasPressed());
  EXPECT_TRUE(jump.IsPressed());
  InputScript::Release(Key::Z);
  Frames(1);
  EXPECT_TRUE(jump.WasReleased());
  EXPECT_FALSE(jump.IsPressed());
}

TEST_F(ActionSetTest, TwoAxisDeadZonesByHand) {
  struct Row {
    float x, y;
    float ex, ey;
  };
  // Length L ≤ 0.15 → 0; else (L − 0.15) / 0.8 capped at 1, same direction.
  const Row rows[] = {
      {0.10f, 0.0f, 0.0f, 0.0f},  {0.15f, 0.0f, 0.0f, 0.0f},    {0.5f, 0.0f, 0.4375f, 0.0f},
      {0.0f, -0.55f, 0.0f, -0.5f}, {0.95f, 0.0f, 1.0f, 0.0f},   {1.0f, 0.0f, 1.0f, 0.0f},
      {0.6f, 0.8f, 0.6f, 0.8f},   {0.3f, 0.4f, 0.2625f, 0.35f},  // length 0.5 → 0.4375 × (0.6, 0.8)
  };
  ActionSet set;
  InputAction& left = set.CreateAction("Left");
  InputAction& right = set.CreateAction("Right");
  InputAction& down = set.CreateAction("Down");
  InputAction& up = set.CreateAction("Up");
  left.AddDefaultBinding(InputControlType::LeftStickLeft);
  right.AddDefaultBinding(InputControlType::LeftStickRight);
  down.AddDefaultBinding(InputControlType::LeftStickDown);
  up.AddDefaultBinding(InputControlType::LeftStickUp);
  // The order is negative x, positive x, negative y, positive y. Swapping two of a pair would flip
  // the sign of that axis.
  engine::TwoAxisAction& move = set.CreateTwoAxisAction(left, right, down, up);
  // The 0.8 in the formula above is the span 0.95 - 0.15. A length of 0.5 gives 0.35 / 0.8 =
  // 0.4375, 0.95 gives 1, and 1.0 would give 1.0625 without the cap.
  move.SetDeadZones(0.15f, 0.95f);
  auto& pad = Pad();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x * 1000 + row.y);
    pad.SetLeftStick({row.x, row.y});
    Frames(1);
    EXPECT_NEAR(move.X(), row.ex, 1e-5f);
    EXPECT_NEAR(move.Y(), row.ey, 1e-5f);
    // Dead zones shape X and Y but not the raw value: a stick at 0.10 has X 0 and raw x 0.10.
    EXPECT_NEAR(move.RawValue().x, row.x, 1e-6f);
  }
}

TEST_F(ActionSetTest, AddDefaultBindingDoesNotDuplicateButDefaultsAccumulate) {
  ActionSet set;
  InputAction& pause = set.CreateAction("Pause");
  pause.AddDefaultBinding(InputKey::Escape);
  pause.AddDefaultBinding(InputControlType::Start);
  pause.AddDefaultBinding(InputControlType::Start);  // ignored
  EXPECT_EQ(pause.Bindings().size(), 2u);
  // First pad family adds Menu; a reset, then the second family adds Options.
  pause.AddDefaultBinding(InputControlType::Menu);
  // A reset drops whatever is not a default, so Menu still being there at the end proves that a
  // default added late is stored as one.
  set.Reset();
  pause.AddDefaultBinding(InputControlType::Options);
  set.Reset();
  std::vector<std::string> names;
  for (const auto& b : pause.Bindings()) names.push_back(b->Name());
  // Bindings come back in the order in which the defaults were added, and the repeated Start
  // leaves no second entry.
  EXPECT_EQ(names, (std::vector<std::string>{"Escape", "Start", "Menu", "Options"}));
  // Menu still pauses after switching pads.
  auto& pad = Pad(engine::DeviceStyle::PlayStation4);
  pad.Press(InputControlType::Menu);
  Frames(1);
  EXPECT_TRUE(pause.WasPressed());
}

// Jump has only plain bindings and Submit only defaults, so a single Reset shows both outcomes:
// Jump ends up empty and Submit regains the binding it lost.
TEST_F(ActionSetTest, ResetKeepsOnlyDefaultBindings) {
  ActionSet set;
  InputAction& jump = set.CreateAction("Jump");
  InputAction& submit = set.CreateAction("Submit");
  submit.AddDefaultBinding(InputKey::Return);
  submit.AddDefaultBinding(InputControlType::Action1);
  EXPECT_TRUE(jump.AddBinding(InputKey::Z));
  EXPECT_FALSE(jump.AddBinding(InputKey::Z));
  // Duplicates are refused within one action only: Submit already holds Action1, and Jump may
  // still take it.
  EXPECT_TRUE(jump.AddBinding(InputControlType::Action1));
  // The source passed in is a fresh object, so removal finds its match by equality and not by
  // identity.
  EXPECT_TRUE(submit.RemoveBinding(engine::DeviceBindingSource(InputControlType::Action1)));
  EXPECT_FALSE(submit.HasBinding(engine::DeviceBindingSource(InputControlType::Action1)));
  set.Reset();
  EXPECT_TRUE(jump.Bindings().empty());
  ASSERT_EQ(submit.Bindings().size(), 2u);
  EXPECT_TRUE(submit.HasBinding(engine::DeviceBindingSource(InputControlType::Action1)));
  // Clearing touches the live list alone; both defaults survive.
  submit.ClearBindings();
  EXPECT_TRUE(submit.Bindings().empty());
  EXPECT_EQ(submit.DefaultBindings().size(), 2u);
}

TEST_F(ActionSetTest, BindingTextsAndKeyCombinations) {
  EXPECT_EQ(engine::KeyBindingSource::Make({InputKey::Z})->Name(), "Z");
  EXPECT_EQ(engine::KeyBindingSource::Make({})->Name(), "None");
  EXPECT_EQ(engine::KeyBindingSource::Make({InputKey::Shift, InputKey::A})->Name(), "Shift + A");
  EXPECT_EQ(engine::MouseBindingSource::Make(engine::InputMouse::LeftButton)->Name(), "LeftButton");
  EXPECT_EQ(engine::DeviceBindingSource::Make(InputControlType::RightTrigger)->Name(), "RightTrigger");
  // Key order does not count in a comparison, but the set of keys does: A alone differs from Shift
  // with A.
  EXPECT_TRUE(engine::KeyBindingSource::Make({InputKey::A, InputKey::Shift})
                  ->Equals(*engine::KeyBindingSource::Make({InputKey::Shift, InputKey::A})));
  EXPECT_FALSE(engine::KeyBindingSource::Make({InputKey::A})
                   ->Equals(*engine::KeyBindingSource::Make({InputKey::Shift, InputKey::A})));

  ActionSet set;
  InputAction& combo = set.CreateAction("Combo");
  combo.AddBinding(engine::KeyBindingSource::Make({InputKey::Shift, InputKey::A}));
  InputAction& none = set.CreateAction("None");
  // A combination without keys must never be pressed, although "all of its keys are held" is
  // trivially true for it.
  none.AddBinding(engine::KeyBindingSource::Make({}));
  InputScript::Press(Key::A);
  Frames(1);
  EXPECT_FALSE(combo.IsPressed());
  InputScript::Press(Key::RightShift);  // either shift counts
  Frames(1);
  EXPECT_TRUE(combo.IsPressed());
  EXPECT_FALSE(none.IsPressed());
}

TEST_F(ActionSetTest, LastInputTypeAndStyleFollowTheBindingThatChangedAnAction) {
  ActionSet set;
  InputAction& jump = set.CreateAction("Jump");
  jump.AddBinding(InputKey::Z);
  jump.AddBinding(InputControlType::Action1);
  jump.AddBinding(engine::InputMouse::RightButton);
  auto& pad = Pad(engine::DeviceStyle::PlayStation5);
  EXPECT_EQ(set.LastInputType(), BindingSourceType::None);
  // The steps build on each other: each acts on the input left by the one before, and a release
  // counts as a change just as a press does. Keyboard and mouse have no pad style, hence Unknown,
  // even with a PlayStation5 pad active.
  struct Step {
    // A plain function pointer suffices because the lambdas capture nothing; the pad comes in as
    // the argument.
    void (*act)(engine::InputDevice&);
    BindingSourceType type;
    engine::DeviceStyle style;
  };
  const Step steps[] = {
      {[](engine::InputDevice&) { InputScript::Press(Key::Z); }, BindingSourceType::KeyBindingSource,
       engine::DeviceStyle::Unknown},
      {[](engine::InputDevice&) { InputScript::Release(Key::Z); }, BindingSourceType::KeyBindingSource,
       engine::DeviceStyle::Unknown},
      {[](engine::InputDevice& p) { p.Press(InputControlType::Action1); }, BindingSourceType::DeviceBindingSource,
       engine::DeviceStyle::PlayStation5},
      {[](engine::InputDevice& p) { p.Release(InputControlType::Action1); }, BindingSourceType::DeviceBindingSource,
       engine::DeviceStyle::PlayStation5},
      {[](engine::InputDevice&) { InputScript::SetMouseButton(1, true); }, BindingSourceType::MouseBindingSource,
       engine::DeviceStyle::Unknown},
  };
  int i = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(i++);
    step.act(pad);
    Frames(1);
    EXPECT_EQ(set.LastInputType(), step.type);
    EXPECT_EQ(set.LastDeviceStyle(), step.style);
  }
}

TEST_F(ActionSetTest, DestroyedSetLetsGoOfItsActions) {
  auto set = std::make_unique<ActionSet>();
  InputAction& submit = set->CreateAction("Submit");
  // A weak handle does not keep the action alive, so its expiry shows that the set gave up the
  // last owning reference.
  std::weak_ptr<InputAction> handle = submit.weak_from_this();
  EXPECT_EQ(set->GetAction("Submit"), &submit);
  EXPECT_EQ(set->GetAction("Missing"), nullptr);
  // From here on the reference submit dangles; only the handle and the set may be used.
  set->Destroy();
  EXPECT_TRUE(handle.expired());
  EXPECT_TRUE(set->Actions().empty());
  Frames(1);  // no update touches the destroyed set
  // Runs the destructor on a set that was already destroyed, which must work as well.
  set.reset();
}

}  // namespace
