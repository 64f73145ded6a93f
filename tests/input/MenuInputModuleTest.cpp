#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"
#include "engine/input/MouseBindingSource.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/UiActionModule.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSelectable.h"

#include "input/InputModuleActionAdaptor.h"
#include "input/InputModuleBinder.h"
#include "input/NativeInputModuleManager.h"
#include "input/PreMenuInputModuleActionAdaptor.h"
#include "input/VantryOstrelInputModule.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "ui/menus/UIManager.h"
#include "tests/input/InputHandlerFixture.h"

namespace inputtest {
namespace {

using engine::InputControlType;
using engine::InputKey;
using engine::Key;
using engine::LogLevel;
using engine::SceneObject;

// Frames of 1/32 s: a binary fraction, so the clock adds up exactly and every due time
// (0.8 s, 0.1 s after a move) falls well inside a frame, never on its edge.
constexpr double Tick = 1.0 / 32.0;

// A menu entry that counts what reaches it.
class MenuEntry final : public engine::UiSelectable {
 public:
  int submits = 0;
  int cancels = 0;
  void OnSubmit(engine::UiEventData&) override { ++submits; }
  void OnCancel(engine::UiEventData&) override { ++cancels; }
};

// The game manager and its handler, then the menus' event system with the game's module fed by
// the hero actions, over a row of entries linked left to right.
class MenuModuleTest : public InputHandlerTest {
 protected:
  void SetUp() override {
    InputHandlerTest::SetUp();
    Start();
    SceneObject& es = SceneObject::Create("EventSystem");
    system = &es.AddComponent<engine::UiEventSystem>();
    module = &es.AddComponent<VantryOstrelInputModule>();
    es.AddComponent<InputModuleActionAdaptor>();
    for (int i = 0; i < 60; ++i) {
      SceneObject& o = SceneObject::Create("Entry_" + std::to_string(i));
      MenuEntry& entry = o.AddComponent<MenuEntry>();
      entry.navigation.mode = engine::UiNavigationMode::Explicit;
      if (!row.empty()) row.back()->navigation.selectOnRight = &entry;
      row.push_back(&entry);
    }
    system->firstSelected = &row[0]->Object();
    // Well past start-up, so the first press counts as a fresh one.
    Frames(32, Tick);
    system->SetSelected(&row[0]->Object());
  }

  int SelectedIndex() const {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (system->Selected() == &row[i]->Object()) return static_cast<int>(i);
    }
    return -1;
  }

  // Runs `frames` frames and lists those (counted from 0) in which the selection moved.
  std::vector<int> MoveFrames(int frames) {
    std::vector<int> moves;
    int at = SelectedIndex();
    for (int f = 0; f < frames; ++f) {
      Frames(1, Tick);
      if (SelectedIndex() != at) moves.push_back(f);
      at = SelectedIndex();
    }
    return moves;
  }

  engine::UiEventSystem* system = nullptr;
  VantryOstrelInputModule* module = nullptr;
  std::vector<MenuEntry*> row;
};

// Right held: one move at once, the first repeat 0.8 s later at the first frame past it
// (0.8125 s, frame 26), then a repeat at the first frame more than 0.1 s after the last move
// (every 4 frames). The time scale must not matter: menus work while the game is paused.
class MenuModuleRepeatTest : public MenuModuleTest, public ::testing::WithParamInterface<float> {};

TEST_P(MenuModuleRepeatTest, HeldDirectionMovesAtOnceThenAfterTheFirstDelayThenAtTheRepeatDelay) {
  engine::Time::SetTimeScale(GetParam());
  engine::InputScript::Press(Key::RightArrow);
  EXPECT_EQ(MoveFrames(40), (std::vector<int>{0, 26, 30, 34, 38}));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, MenuModuleRepeatTest, ::testing::Values(1.0f, 0.0f));

// Let go and press again: within 0.1 s of the last held frame the fast repeat goes on (the
// re-press moves at once, then 4 frames later); after longer the 0.8 s delay applies again.
TEST_F(MenuModuleTest, ARePressWithinATenthOfASecondKeepsTheFastRepeat) {
  struct Case {
    int releasedFrames;  // 2 frames: re-pressed 3/32 s after the last held one; 3: 4/32 s
    std::vector<int> moves;
  };
  const Case cases[] = {{2, {0, 4, 8}}, {3, {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.releasedFrames);
    engine::InputScript::Press(Key::RightArrow);
    Frames(5, Tick);
    engine::InputScript::Release(Key::RightArrow);
    Frames(c.releasedFrames, Tick);
    engine::InputScript::Press(Key::RightArrow);
    EXPECT_EQ(MoveFrames(12), c.moves);
    engine::InputScript::Release(Key::RightArrow);
    Frames(40, Tick);
  }
}

TEST_F(MenuModuleTest, TheButtonStepFollowsTheAcceptStyleAndIgnoresAClickBoundToAttack) {
  struct Case {
    const char* name;
    Key key;
    int button;  // mouse button held instead of a key; -1 for none
    bool clickAttacks;
    int submits;
    int cancels;
  };
  const Case cases[] = {
      {"ReturnSubmits", Key::Return, -1, false, 1, 0},
      {"EscapeCancels", Key::Escape, -1, false, 0, 1},
      {"JumpSubmits", Key::Z, -1, false, 1, 0},
      {"AttackCancels", Key::X, -1, false, 0, 1},
      {"CastCancels", Key::A, -1, false, 0, 1},
      {"ClickBoundToAttackDoesNotBackOut", Key::None, 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::InputAction& attack = handler->inputActions->attack;
    const engine::MouseBindingSource click(engine::InputMouse::LeftButton);
    if (c.clickAttacks) attack.AddBinding(engine::MouseBindingSource::Make(engine::InputMouse::LeftButton));
    MenuEntry& entry = *row[0];
    entry.submits = entry.cancels = 0;
    if (c.button >= 0) {
      engine::InputScript::SetMouseButton(c.button, true);
    } else {
      engine::InputScript::Press(c.key);
    }
    Frames(1, Tick);
    if (c.clickAttacks) {
      ASSERT_TRUE(attack.WasPressed()) << "the click must press attack for the case to mean anything";
    }
    engine::InputScript::ReleaseAll();
    engine::InputScript::SetMouseButton(0, false);
    Frames(1, Tick);
    EXPECT_EQ(entry.submits, c.submits);
    EXPECT_EQ(entry.cancels, c.cancels);
    attack.RemoveBinding(click);
  }
}

TEST_F(MenuModuleTest, ButtonsWaitWhileAMenuFades) {
  UIManager& menus = engine::SceneObject::Create("Menus").AddComponent<UIManager>();
  menus.isFadingMenu = true;
  MenuEntry& entry = *row[0];
  entry.submits = 0;
  for (const bool fading : {true, false}) {
    SCOPED_TRACE(fading ? "fading" : "still");
    menus.isFadingMenu = fading;
    engine::InputScript::Press(Key::Return);
    Frames(1, Tick);
    engine::InputScript::ReleaseAll();
    Frames(1, Tick);
    EXPECT_EQ(entry.submits, fading ? 0 : 1);
  }
}

TEST_F(MenuModuleTest, WithoutASelectionAMoveSelectsTheFirstEntry) {
  system->SetSelected(nullptr);
  engine::InputScript::Press(Key::RightArrow);
  Frames(1, Tick);
  EXPECT_EQ(SelectedIndex(), 0);
}

TEST_F(MenuModuleTest, StoppingUIInputStopsNavigationAndTheMouse) {
  handler->StopUIInput();
  EXPECT_FALSE(system->navigationEvents);
  EXPECT_FALSE(module->allowMouseInput);
  handler->EnableMouseInput();
  EXPECT_TRUE(module->allowMouseInput);
  handler->StopMouseInput();
  EXPECT_FALSE(module->allowMouseInput);
  engine::InputScript::Press(Key::RightArrow);
  Frames(2, Tick);
  EXPECT_EQ(SelectedIndex(), 0) << "no navigation while UI input is stopped";
  handler->StartUIInput();
  EXPECT_TRUE(system->navigationEvents);
  EXPECT_TRUE(module->allowMouseInput);
}

TEST_F(MenuModuleTest, MovingTheMouseActivatesTheModuleOnlyWhileMouseInputIsAllowed) {
  float x = 100.0f;
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    module->allowMouseInput = allowed;
    x += 50.0f;
    engine::InputScript::SetMousePosition({x, 40.0f});
    Frames(1, Tick);
    // The frame's update read the move; asking again in the same frame sees the same reading.
    ASSERT_TRUE(module->MouseHasMoved());
    EXPECT_EQ(module->WantsActive(), allowed);
  }
}

TEST_F(MenuModuleTest, TheMenusFollowTheHandlersNewSetWhenItIsRebuilt) {
  handler->SetupNonMappableBindings();
  handler->MapDefaultKeyboardLayout();
  Frames(1, Tick);
  engine::InputScript::Press(Key::RightArrow);
  Frames(1, Tick);
  EXPECT_EQ(SelectedIndex(), 1) << "the module must read the new set's actions";
}

// A canvas with one button in its middle and the pointer over it.
class MenuPointerTest : public MenuModuleTest {
 protected:
  void SetUp() override {
    MenuModuleTest::SetUp();
    SceneObject& canvas = uitest::MakeCanvas();
    SceneObject& object = uitest::MakeRect(canvas, "Pointer_Button", {}, {200.0f, 100.0f});
    object.AddComponent<engine::UiImage>();  // what the pointer hits
    button = &object.AddComponent<engine::UiButton>();
    button->onClick.AddListener([this] { ++clicks; });
  }

  void Click() {
    engine::InputScript::SetMousePosition(centre);
    Frames(1, Tick);
    engine::InputScript::SetMouseButton(0, true);
    Frames(1, Tick);
    engine::InputScript::SetMouseButton(0, false);
    Frames(1, Tick);
  }

  engine::UiButton* button = nullptr;
  // The middle of the default 1920 x 1080 screen, where the canvas puts the button.
  const engine::Vec2 centre{960.0f, 540.0f};
  int clicks = 0;
};

// The handler shows the cursor in menu scenes and hides it in play.
TEST_F(MenuPointerTest, AHiddenCursorHidesTheMenusFromTheMouse) {
  handler->isMenuScene = false;
  Click();
  ASSERT_FALSE(engine::Cursor::Visible());
  EXPECT_EQ(clicks, 0);
  handler->isMenuScene = true;
  Click();
  ASSERT_TRUE(engine::Cursor::Visible());
  EXPECT_EQ(clicks, 1);
}

TEST_F(MenuPointerTest, HoveringSelectsOnlyWithFocusOnMouseHover) {
  handler->isMenuScene = true;
  for (bool focus : {false, true}) {
    SCOPED_TRACE(focus);
    module->focusOnMouseHover = focus;
    system->SetSelected(&row[0]->Object());
    engine::InputScript::SetMousePosition({1.0f, 1.0f});
    Frames(1, Tick);
    engine::InputScript::SetMousePosition(centre);
    Frames(1, Tick);
    EXPECT_EQ(system->Selected() == &button->Object(), focus);
  }
}

// The stick through the device's direction (no move action): the value must pass the threshold
// strictly.
TEST_F(MenuModuleTest, AStickAtExactlyTheThresholdIsNoDirection) {
  module->MoveAction.reset();
  engine::InputDevice& pad = engine::DeviceManager::AttachTestDevice("Pad_A", engine::DeviceStyle::XboxOne);
  module->inputDevice = &pad;
  struct Case {
    float x;
    int selected;
  };
  const Case cases[] = {{0.5f, 0}, {0.51f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    system->SetSelected(&row[0]->Object());
    pad.SetLeftStick({c.x, 0.0f});
    Frames(3, Tick);
    EXPECT_EQ(SelectedIndex(), c.selected);
    pad.SetLeftStick({0.0f, 0.0f});
    Frames(3, Tick);
  }
}

TEST_F(InputHandlerTest, TheAdaptorLogsWhenItFindsNoModule) {
  Start();
  SceneObject& es = SceneObject::Create("EventSystem");
  es.AddComponent<InputModuleActionAdaptor>();
  Step1();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to bind player action set to Input Module."));
}

// ---- The stock module's binder and pre-menu adaptor ----

std::vector<std::string> BindingNames(const engine::InputAction& action) {
  std::vector<std::string> names;
  for (const auto& b : action.Bindings()) names.push_back(b->Name());
  return names;
}

using Names = std::vector<std::string>;

TEST_F(InputHandlerTest, TheBinderBindsTheAcceptStyleAndTheDirectionsForTheStockModule) {
  Start();
  SceneObject& es = SceneObject::Create("EventSystem");
  es.AddComponent<engine::UiEventSystem>();
  engine::UiActionModule& stock = es.AddComponent<engine::UiActionModule>();
  InputModuleBinder& binder = es.AddComponent<InputModuleBinder>();
  ASSERT_NE(binder.actions, nullptr);
  const InputModuleBinder::MyActionSet& set = *binder.actions;
  EXPECT_EQ(set.Submit.Name(), "Submit");
  EXPECT_EQ(set.Down.Name(), "Down");
  EXPECT_EQ(BindingNames(set.Submit), (Names{"Action1", "Space", "Return"}));
  EXPECT_EQ(BindingNames(set.Cancel), (Names{"Action2", "Escape"}));
  EXPECT_EQ(BindingNames(set.Up), (Names{"UpArrow", "LeftStickUp", "DPadUp"}));
  EXPECT_EQ(BindingNames(set.Left), (Names{"LeftArrow", "LeftStickLeft", "DPadLeft"}));
  EXPECT_EQ(stock.SubmitAction().get(), &set.Submit);
  EXPECT_EQ(stock.MoveAction().get(), &set.Move);
  EXPECT_EQ(binder.ih.Get(), handler);

  // A device change binds again without doubling anything.
  handler->RefreshActiveControllerEvent.Raise();
  EXPECT_EQ(BindingNames(set.Submit), (Names{"Action1", "Space", "Return"}));

  binder.SetEnabled(false);
  EXPECT_EQ(binder.actions, nullptr);
  EXPECT_EQ(stock.SubmitAction(), nullptr) << "the set is destroyed with the binder's disable";
}

TEST_F(InputHandlerTest, ThePreMenuAdaptorGivesTheStockModuleFixedActions) {
  SceneObject& es = SceneObject::Create("EventSystem");
  engine::UiActionModule& stock = es.AddComponent<engine::UiActionModule>();
  PreMenuInputModuleActionAdaptor& adaptor = es.AddComponent<PreMenuInputModuleActionAdaptor>();
  ASSERT_NE(adaptor.actions, nullptr);
  const PreMenuInputModuleActionAdaptor::PreMenuInputModuleActions& set = *adaptor.actions;
  Names names;
  for (const engine::InputAction* a : set.Actions()) names.push_back(a->Name());
  EXPECT_EQ(names, (Names{"Submit", "Cancel", "Move Left", "Move Right", "Move Up", "Move Down"}));
  EXPECT_EQ(BindingNames(set.Submit), (Names{"Action1", "Space", "Return"}));
  EXPECT_EQ(BindingNames(set.Cancel), (Names{"Action2", "Escape"}));
  EXPECT_EQ(BindingNames(set.Down), (Names{"LeftStickDown", "DPadDown", "DownArrow"}));
  EXPECT_EQ(stock.CancelAction().get(), &set.Cancel);
  adaptor.SetEnabled(false);
  EXPECT_EQ(stock.MoveAction(), nullptr);
}

// ---- Native input ----

TEST_F(InputHandlerTest, NativeInputSwitchesComeFromTheStoredControllerSettings) {
  engine::Prefs::SetInt("NativeInput", 1);
  engine::Prefs::SetInt("XInput", 0);
  engine::Prefs::SetInt("AppleMFi", 1);
  ASSERT_FALSE(engine::DeviceManager::IsSetUp());
  SceneObject::Create("InputManager").AddComponent<NativeInputModuleManager>();
  EXPECT_TRUE(engine::DeviceManager::Options().nativeInput);
  EXPECT_FALSE(engine::DeviceManager::Options().xInput);
  EXPECT_TRUE(engine::DeviceManager::Options().appleMFi);
}

TEST_F(InputHandlerTest, NativeInputIsRefusedOnceThePackageIsSetUp) {
  Step1();
  engine::Prefs::SetInt("NativeInput", 1);
  SceneObject::Create("InputManager").AddComponent<NativeInputModuleManager>();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Too late to enable native input module."));
  EXPECT_FALSE(engine::DeviceManager::Options().nativeInput);
}

}  // namespace
}  // namespace inputtest
