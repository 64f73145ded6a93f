#include "engine/input/InputScriptFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/RawInput.h"
#include "engine/render/Render.h"
#include "engine/ui/Gui.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::InputScriptFile;
using engine::Key;
using Kind = InputScriptFile::StepKind;

// One step as text, to compare whole scripts at a glance.
std::string Describe(const InputScriptFile::Step& s) {
  switch (s.kind) {
    case Kind::Press: return std::to_string(s.frame) + " press " + engine::KeyName(s.key);
    case Kind::Release: return std::to_string(s.frame) + " release " + engine::KeyName(s.key);
    case Kind::Axis: return std::to_string(s.frame) + " axis " + s.axis + " " + std::to_string(s.value);
    case Kind::Stick:
      return std::to_string(s.frame) + " stick " + std::to_string(s.slot) + "/" + std::to_string(s.index) + " " +
             std::to_string(s.value);
    case Kind::PointerMove:
    case Kind::PointerPress:
    case Kind::PointerRelease: {
      const char* what = s.kind == Kind::PointerMove    ? " move "
                         : s.kind == Kind::PointerPress ? " press "
                                                        : " release ";
      return std::to_string(s.frame) + " pointer" + what + std::to_string(int(s.position.x)) + "," +
             std::to_string(int(s.position.y));
    }
    case Kind::Pick:
      return std::to_string(s.frame) + " pick " +
             (s.pick == InputScriptFile::PickKind::Cancel   ? std::string("cancel")
              : s.pick == InputScriptFile::PickKind::Folder ? "folder '" + s.path + "'"
                                                            : "file '" + s.path + "'");
  }
  return "";
}

std::vector<std::string> Steps(const InputScriptFile& script) {
  std::vector<std::string> out;
  for (const auto& step : script.Steps()) out.push_back(Describe(step));
  return out;
}

TEST(InputScriptFileTest, TapsEndInFrameOrderBeforeTheLinesOfTheirLastFrame) {
  const auto script = InputScriptFile::Parse(
      "# comment only\n"
      "  0 tap return 3   # a tap held for three frames\r\n"
      "\n"
      "2 press RightArrow\n"
      "3 tap Return\n"
      "3 axis Horizontal -0.5\n"
      "5\tstick 2 1 1\n"
      "9 end\n");
  ASSERT_TRUE(script.has_value());
  // The first tap's release (frame 3) comes before the lines written for frame 3, so the
  // second tap presses the key again.
  EXPECT_EQ(Steps(*script), (std::vector<std::string>{"0 press Return", "2 press RightArrow", "3 release Return",
                                                      "3 press Return", "3 axis Horizontal -0.500000",
                                                      "4 release Return", "5 stick 2/1 1.000000"}));
  EXPECT_EQ(script->EndFrame(), std::optional<int>(9));
  EXPECT_EQ(script->Steps()[1].line, 4);
}

TEST(InputScriptFileTest, StepsAtOrAfterTheEndAreDropped) {
  const auto script = InputScriptFile::Parse("0 tap Z 20\n5 end\n");
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(Steps(*script), (std::vector<std::string>{"0 press Z"}));
  EXPECT_EQ(script->LastStepFrame(), 0);
}

TEST(InputScriptFileTest, ABadLineIsNamedWithWhatIsWrong) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"10 press Jump\n", 1, "unknown key 'Jump'"},
      {"1 press Z\n2 press 65\n", 2, "unknown key '65'"},
      {"1 press None\n", 1, "unknown key 'None'"},
      {"1 press\n", 1, "expected: FRAME press|release KEY"},
      {"1 press Z X\n", 1, "expected: FRAME press|release KEY"},
      {"1 hold Z\n", 1, "unknown command 'hold' (press, release, tap, axis, stick, pointer, pick, end)"},
      {"1 pointer\n", 1, "expected: FRAME pointer press|release|tap|move X Y"},
      {"1 pointer drag 1 2\n", 1, "unknown pointer step 'drag' (press, release, tap, move)"},
      {"1 pointer press 10\n", 1, "expected: FRAME pointer press|release|move X Y"},
      {"1 pointer tap 10 20 0\n", 1, "the frame count '0' is not a whole number from 1 to 100000000"},
      {"1 pointer move -1 5\n", 1, "the position '-1' is not a pixel from 0 to 100000"},
      {"1 pointer move 5 inf\n", 1, "the position 'inf' is not a pixel from 0 to 100000"},
      {"1 pick\n", 1, "expected: FRAME pick folder|file PATH, or FRAME pick cancel"},
      {"1 pick folder\n", 1, "expected: FRAME pick folder|file PATH"},
      {"1 pick cancel now\n", 1, "expected: FRAME pick cancel"},
      {"1 press Z\nrelaunch\n2 press Z\n3 hold Z\n", 4,
       "unknown command 'hold' (press, release, tap, axis, stick, pointer, pick, end)"},
      {"-1 press Z\n", 1, "the frame '-1' is not a whole number from 0 to 100000000"},
      {"1.5 press Z\n", 1, "the frame '1.5' is not a whole number from 0 to 100000000"},
      {"100000001 press Z\n", 1, "the frame '100000001' is not a whole number from 0 to 100000000"},
      {"5 press Z\n\n4 release Z\n", 3, "frame 4 comes before the frame 5 of an earlier line"},
      {"7\n", 1, "a frame without a command"},
      {"1 tap Z 0\n", 1, "the frame count '0' is not a whole number from 1 to 100000000"},
      {"1 axis Horizontal 1.5\n", 1, "the value '1.5' is not a number from -1 to 1"},
      {"1 axis Horizontal nan\n", 1, "the value 'nan' is not a number from -1 to 1"},
      {"1 stick 9 0 1\n", 1, "the joystick slot '9' is not a whole number from 1 to 8"},
      {"1 stick 1 10 1\n", 1, "the axis index '10' is not a whole number from 0 to 9"},
      {"1 end\n2 press Z\n", 2, "a step after the end line"},
      {"1 end now\n", 1, "expected: FRAME end"},
      {"1 press Z\n2 pre\0ss Z\n"s, 2, "the line holds a NUL byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InputScriptFile::ParseError error;
    EXPECT_FALSE(InputScriptFile::Parse(c.text, &error).has_value());
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.message, c.message);
  }
}

TEST(InputScriptFileTest, PointerAndPickStepsKeepTheirPlaceAndTheirWholePath) {
  auto script = InputScriptFile::Parse(
      "5 pointer tap 960 370 3\n6 pointer move 10.5 20\n7 pick folder  my games/Vantry Ostrel  # chosen\n"
      "8 pick file /tmp/a b.xdelta\n9 pick cancel\n");
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(Steps(*script),
            (std::vector<std::string>{"5 pointer press 960,370", "6 pointer move 10,20",
                                      "7 pick folder 'my games/Vantry Ostrel'", "8 pointer release 960,370",
                                      "8 pick file '/tmp/a b.xdelta'", "9 pick cancel"}));
}

TEST(InputScriptFileTest, ARelaunchLineStartsAPartWithItsOwnFramesAndEnd) {
  auto script = InputScriptFile::Parse("10 press Z\n20 release Z\nrelaunch  # the app comes back\n5 tap X\n7 end\n");
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(script->PartCount(), 2);
  EXPECT_EQ(Steps(*script), (std::vector<std::string>{"10 press Z", "20 release Z"}));
  EXPECT_FALSE(script->EndFrame().has_value());
  const auto second = script->Part(1);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(Steps(*second), (std::vector<std::string>{"5 press X", "6 release X"}));
  EXPECT_EQ(second->EndFrame(), 7);
  EXPECT_EQ(second->PartCount(), 1);
  EXPECT_FALSE(script->Part(2).has_value());
}

TEST(InputScriptFileTest, ControlBytesOfADamagedWordNeverReachTheMessage) {
  InputScriptFile::ParseError error;
  EXPECT_FALSE(InputScriptFile::Parse("1 press \x1b[31mZ\n", &error).has_value());
  EXPECT_EQ(error.message, "unknown key '?[31mZ'");
}

class InputScriptPlayTest : public testsupport::EngineTest {};

TEST_F(InputScriptPlayTest, StepsReachTheDirectInputOnTheirFrame) {
  auto script = InputScriptFile::Parse("1 tap Space 2\n2 axis Horizontal 0.25\n");
  ASSERT_TRUE(script.has_value());
  std::vector<std::string> seen;
  for (int frame = 0; frame < 5; ++frame) {
    script->ApplyUpTo(frame);
    Frames(1);
    std::string s = std::to_string(frame);
    if (engine::RawInput::Pressed(Key::Space)) s += " pressed";
    if (engine::RawInput::Held(Key::Space)) s += " held";
    if (engine::RawInput::Released(Key::Space)) s += " released";
    s += " axis " + std::to_string(engine::RawInput::Axis("Horizontal"));
    seen.push_back(s);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0 axis 0.000000", "1 pressed held axis 0.000000", "2 held axis 0.250000",
                                            "3 released axis 0.250000", "4 axis 0.250000"}));
  engine::InputScript::ReleaseAll();
  engine::InputScript::ClearAxis("Horizontal");
}

// A button of the immediate-mode GUI, counting its clicks.
class GoButton final : public engine::Component {
 public:
  int clicks = 0;
  void OnGui() override {
    if (engine::Gui::Button(engine::Rect(100, 50, 200, 40), "Go")) ++clicks;
  }
};

TEST_F(InputScriptPlayTest, APointerTapClicksTheGuiButtonUnderItAsAMouseWould) {
  engine::Render::SetScreenSize(640, 360);
  GoButton& button = engine::SceneObject::Create("Gui").AddComponent<GoButton>();
  // Rows from the top: (200, 70) lies inside the button, (200, 120) below it.
  auto script = InputScriptFile::Parse(
      "2 pointer tap 200 70\n6 pointer tap 200 120\n10 pointer press 200 70\n"
      "11 pointer move 200 120\n12 pointer release 200 120\n");
  ASSERT_TRUE(script.has_value());
  InputScriptFile::Host host;
  host.screenHeight = 360.0f;
  std::vector<int> clicks;
  for (int frame = 0; frame < 15; ++frame) {
    script->ApplyUpTo(frame, host);
    Frames(1);
    clicks.push_back(button.clicks);
    if (frame == 2) {
      EXPECT_EQ(engine::RawInput::MousePosition().y, 290.0f) << "input rows count from the bottom";
    }
  }
  // The tap's release lands on frame 3; a tap beside the button and a press dragged off it
  // click nothing.
  EXPECT_EQ(clicks, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  engine::InputScript::ReleaseAll();
}

}  // namespace
