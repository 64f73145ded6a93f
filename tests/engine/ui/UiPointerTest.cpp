/*
 * Feeds scripted mouse input through an event system and input module and checks which object gets
 * the enter, exit and click notices or becomes selected. The fixture builds the event system and a
 * canvas; each test adds rects and calls ClickAt, which spreads one click over three frames.
 * Probes append to a vector owned by the test, so the order of notices is checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiHandlers.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputModule.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

// `log` must be set before the pointer can reach the object, because the handlers use it without a
// null check.
class ClickProbe final : public engine::Component, public engine::IUiPointerClickHandler,
                         public engine::IUiPointerEnterHandler, public engine::IUiPointerExitHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerClick(engine::UiPointerEventData&) override { log->push_back("click " + Object().name); }
  void OnPointerEnter(engine::UiPointerEventData&) override { log->push_back("enter " + Object().name); }
  void OnPointerExit(engine::UiPointerEventData&) override { log->push_back("exit " + Object().name); }
};

class UiPointerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneObject& es = SceneObject::Create("EventSystem");
    system = &es.AddComponent<engine::UiEventSystem>();
    es.AddComponent<engine::UiInputModule>();
    canvas = &uitest::MakeCanvas();
  }

  // Screen centre is (960, 540); rect positions are offsets from it.
  void ClickAt(Vec2 screen) {
    // Move, press and release each get a frame of their own, so hovering is handled before the
    // button goes down. The button ends up released, which lets a test call this repeatedly.
    engine::InputScript::SetMousePosition(screen);
    Frames(1);
    engine::InputScript::SetMouseButton(0, true);
    Frames(1);
    engine::InputScript::SetMouseButton(0, false);
    Frames(1);
  }

  engine::UiEventSystem* system = nullptr;
  SceneObject* canvas = nullptr;
};

TEST_F(UiPointerTest, ClickGoesToNearestHandlerAboveTheHitGraphic) {
  std::vector<std::string> log;
  SceneObject& panel = uitest::MakeRect(*canvas, "Panel", Vec2(), Vec2(400, 400));
  panel.AddComponent<ClickProbe>().log = &log;
  SceneObject& row = uitest::MakeRect(panel, "Row", Vec2(), Vec2(200, 100));
  row.AddComponent<ClickProbe>().log = &log;
  SceneObject& icon = uitest::MakeRect(row, "Icon", Vec2(), Vec2(50, 50));
  icon.AddComponent<engine::UiImage>();  // the hit graphic; no handler of its own

  ClickAt(Vec2(960, 540));
  // Enter reaches both handlers above the icon, nearest first, while the click stops at the first
  // one, Row.
  EXPECT_EQ(log, (std::vector<std::string>{"enter Row", "enter Panel", "click Row"}));
}

TEST_F(UiPointerTest, GroupThatDoesNotBlockLetsTheClickThrough) {
  std::vector<std::string> log;
  SceneObject& back = uitest::MakeRect(*canvas, "Back", Vec2(), Vec2(400, 400));
  back.AddComponent<engine::UiImage>();
  back.AddComponent<ClickProbe>().log = &log;
  SceneObject& front = uitest::MakeRect(*canvas, "Front", Vec2(), Vec2(400, 400));
  front.AddComponent<engine::UiImage>();
  front.AddComponent<ClickProbe>().log = &log;
  auto& group = front.AddComponent<engine::UiCanvasGroup>();

  // Front is the later sibling and covers Back exactly, so it takes the first click while its
  // group still has its default settings.
  ClickAt(Vec2(960, 540));
  group.blocksPointer = false;
  // One pixel to the right is still inside both rects, so only the group's changed flag can
  // explain why Back is now hit.
  ClickAt(Vec2(961, 540));
  EXPECT_EQ(log, (std::vector<std::string>{"enter Front", "click Front", "exit Front", "enter Back", "click Back"}));
}

TEST_F(UiPointerTest, PressOnButtonSelectsAndEmptySpaceDeselects) {
  SceneObject& b = uitest::MakeRect(*canvas, "Button", Vec2(-200, 0), Vec2(100, 50));
  b.AddComponent<engine::UiImage>();
  auto& button = b.AddComponent<engine::UiButton>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  // The button's centre is 960 - 200 = 760, and it spans x 710 to 810.
  ClickAt(Vec2(760, 540));
  EXPECT_EQ(system->Selected(), &b);
  EXPECT_EQ(clicks, 1);
  // Nothing lies at this point, so the press clears the selection and the click count stays at 1.
  ClickAt(Vec2(100, 100));
  EXPECT_EQ(system->Selected(), nullptr);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
