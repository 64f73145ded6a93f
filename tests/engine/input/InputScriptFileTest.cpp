/*
 * Checks the text scripts that replay input: first how Parse turns lines into steps or an error,
 * then what the steps do to a running engine. Parse expands taps and pinches into single presses,
 * moves and releases, sorted by frame. To play a script, a test calls ApplyUpTo with the frame
 * number and then Frames(1), so that the steps land in the update of that frame. Positions in a
 * script count rows from the top, while the engine's input counts them from the bottom.
 */
#include "engine/input/InputScriptFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/RawInput.h"
#include "engine/platform/Displays.h"
#include "engine/render/Render.h"
#include "engine/ui/Gui.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::InputScriptFile;
using engine::Key;
using Kind = InputScriptFile::StepKind;

// One step as text, to compare whole scripts at a glance.
std::string Describe(const InputScriptFile::Step& s) {
  // Every case returns, so the empty string at the end stands for a kind without a case.
  switch (s.kind) {
    case Kind::Press: return std::to_string(s.frame) + " press " + engine::KeyName(s.key);
    case Kind::Release: return std::to_string(s.frame) + " release " + engine::KeyName(s.key);
    // std::to_string writes floats with six decimals, which is why the expected texts read
    // -0.500000.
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
      // The casts cut off fractions: a move to 10.5 shows as 10. The touch steps below go through
      // Format and keep theirs.
      return std::to_string(s.frame) + " pointer" + what + std::to_string(int(s.position.x)) + "," +
             std::to_string(int(s.position.y));
    }
    case Kind::Pick:
      // Quotes around the path make a stray blank at either end visible in a failed comparison.
      return std::to_string(s.frame) + " pick " +
             (s.pick == InputScriptFile::PickKind::Cancel   ? std::string("cancel")
              : s.pick == InputScriptFile::PickKind::Folder ? "folder '" + s.path + "'"
                                                            : "file '" + s.path + "'");
    case Kind::Write: return std::to_string(s.frame) + " write '" + s.path + "' '" + s.text + "'";
    case Kind::TouchDown:
    case Kind::TouchUp:
      return engine::Format("{0} {1} {2}/{3} {4},{5}", s.frame, s.kind == Kind::TouchDown ? "down" : "up", s.display,
                            s.finger, s.position.x, s.position.y);
  }
  return "";
}

std::vector<std::string> Steps(const InputScriptFile& script) {
  std::vector<std::string> out;
  for (const auto& step : script.Steps()) out.push_back(Describe(step));
  return out;
}

TEST(InputScriptFileTest, TapsEndInFrameOrderBeforeTheLinesOfTheirLastFrame) {
  // The text also mixes what the parser must put up with: indentation, a tab between words, a CRLF
  // ending, blank and comment lines, and a key name in lower case.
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
  // The end line sets the end frame and adds no step of its own.
  EXPECT_EQ(script->EndFrame(), std::optional<int>(9));
  // Steps remember their line in the text, counted from 1 with comments and blank lines included:
  // the press of RightArrow is on the fourth.
  EXPECT_EQ(script->Steps()[1].line, 4);
}

TEST(InputScriptFileTest, StepsAtOrAfterTheEndAreDropped) {
  // The release of this tap would fall on frame 20, past the end at 5, so only the press remains
  // and the script ends with Z down.
  const auto script = InputScriptFile::Parse("0 tap Z 20\n5 end\n");
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(Steps(*script), (std::vector<std::string>{"0 press Z"}));
  EXPECT_EQ(script->LastStepFrame(), 0);
}

TEST(InputScriptFileTest, ABadLineIsNamedWithWhatIsWrong) {
  using namespace std::string_literals;
  struct Case {
    // A std::string, because one row contains a NUL byte. Its s suffix keeps the full length,
    // where a plain literal would end at that byte.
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
      {"1 hold Z\n", 1, "unknown command 'hold' (press, release, tap, axis, stick, pointer, pick, write, touch2, end)"},
      {"1 pointer\n", 1, "expected: FRAME pointer press|release|tap|move X Y"},
      {"1 pointer drag 1 2\n", 1, "unknown pointer step 'drag' (press, release, tap, move)"},
      {"1 pointer press 10\n", 1, "expected: FRAME pointer press|release|move X Y"},
      {"1 pointer tap 10 20 0\n", 1, "the frame count '0' is not a whole number from 1 to 100000000"},
      {"1 pointer move -1 5\n", 1, "the position '-1' is not a pixel from 0 to 100000"},
      {"1 pointer move 5 inf\n", 1, "the position 'inf' is not a pixel from 0 to 100000"},
      {"1 pick\n", 1, "expected: FRAME pick folder|file PATH, or FRAME pick cancel"},
      {"1 pick folder\n", 1, "expected: FRAME pick folder|file PATH"},
      {"1 pick cancel now\n", 1, "expected: FRAME pick cancel"},
      {"1 write\n", 1, "expected: FRAME write FILE TEXT"},
      {"1 write  # only a comment\n", 1, "expected: FRAME write FILE TEXT"},
      {"1 press Z\nrelaunch\n2 press Z\n3 hold Z\n", 4,
       "unknown command 'hold' (press, release, tap, axis, stick, pointer, pick, write, touch2, end)"},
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
      {"1 touch2 tap 10\n", 1,
       "expected: FRAME touch2 press|move|release X Y [FINGER], touch2 tap X Y [FRAMES] or touch2 pinch X Y FROM TO "
       "FRAMES"},
      {"1 touch2 tap 10 20 3 4\n", 1,
       "expected: FRAME touch2 press|move|release X Y [FINGER], touch2 tap X Y [FRAMES] or touch2 pinch X Y FROM TO "
       "FRAMES"},
      {"1 touch2 swipe 10 20\n", 1, "unknown touch 'swipe' (press, move, release, tap, pinch)"},
      {"1 touch2 tap -5 20\n", 1, "the position '-5' is not a pixel from 0 to 100000"},
      {"1 touch2 press 5 nan\n", 1, "the position 'nan' is not a pixel from 0 to 100000"},
      {"1 touch2 press 5 100001\n", 1, "the position '100001' is not a pixel from 0 to 100000"},
      {"1 touch2 press 5 6 10\n", 1, "the finger '10' is not a whole number from 0 to 9"},
      {"1 touch2 tap 5 6 0\n", 1, "the frame count '0' is not a whole number from 1 to 100000000"},
      {"1 touch2 pinch 5 6 100 x 10\n", 1, "the distance 'x' is not a number of pixels from 0 to 100000"},
      {"1 touch2 pinch 5 6 100 200 0\n", 1, "the frame count '0' is not a whole number from 1 to 10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new error for each case, so a message left by the previous one cannot satisfy the check.
    InputScriptFile::ParseError error;
    EXPECT_FALSE(InputScriptFile::Parse(c.text, &error).has_value());
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.message, c.message);
  }
}

TEST(InputScriptFileTest, TouchLinesOfTheSecondDisplayBecomeFingersDownAndUp) {
  // A move becomes another down step for the same finger, as frame 2 shows; a separate kind for
  // moves does not exist. The script names the second display, and the steps carry its index 1.
  // Without a finger number, finger 0 is meant.
  const auto script = InputScriptFile::Parse(
      "0 touch2 tap 100 200\n"
      "1 touch2 press 10 20 1\n"
      "2 touch2 move 30.5 40 1\n"
      "3 touch2 release 50 60 1\n"
      "4 touch2 pinch 620 540 100 300 2\n"
      "4 touch2 tap 7 8 5\n");
  ASSERT_TRUE(script.has_value());
  // The pinch: two fingers 100 apart about x 620 go to 200 and then 300 apart, and are let go
  // on the frame after; a tap's release comes before the lines written for its frame.
  EXPECT_EQ(Steps(*script), (std::vector<std::string>{"0 down 1/0 100,200", "1 up 1/0 100,200", "1 down 1/1 10,20",
                                                      "2 down 1/1 30.5,40", "3 up 1/1 50,60", "4 down 1/0 570,540",
                                                      "4 down 1/1 670,540", "4 down 1/0 7,8", "5 down 1/0 520,540",
                                                      "5 down 1/1 720,540", "6 down 1/0 470,540", "6 down 1/1 770,540",
                                                      "7 up 1/0 470,540", "7 up 1/1 770,540", "9 up 1/0 7,8"}));
  // The tap of five frames from frame 4 ends at 9, later than the pinch, whose fingers go up at 7.
  EXPECT_EQ(script->LastStepFrame(), 9);
}

TEST(InputScriptFileTest, PointerAndPickStepsKeepTheirPlaceAndTheirWholePath) {
  // A path runs to the end of the line or to a comment. Blanks inside it stay, those around it go.
  // The tap held for three frames from 5 is released at 8, ahead of the pick written for that
  // frame.
  auto script = InputScriptFile::Parse(
      "5 pointer tap 960 370 3\n6 pointer move 10.5 20\n7 pick folder  my games/Vantry Ostrel  # chosen\n"
      "8 pick file /tmp/a b.xdelta\n9 pick cancel\n");
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(Steps(*script),
            (std::vector<std::string>{"5 pointer press 960,370", "6 pointer move 10,20",
                                      "7 pick folder 'my games/Vantry Ostrel'", "8 pointer release 960,370",
                                      "8 pick file '/tmp/a b.xdelta'", "9 pick cancel"}));
}

// The text is the rest of the line as written, inner blanks kept, up to a comment; a write
// may have no text.
TEST(InputScriptFileTest, WriteStepsKeepTheirFileAndTheRestOfTheLineAsText) {
  // The file name is a single word and the text starts at the next non-blank character, so the two
  // blanks before the brace are dropped while those after the comma stay. The tab between x and y
  // is kept as well.
  auto script = InputScriptFile::Parse(
      "3 write vods_layout.json  {\"panX\": 2,  \"dim\": 0.2}  # moved\n"
      "3 tap Z\n4 write notes/a.txt\n5 write b.txt x\ty\n");
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(Steps(*script), (std::vector<std::string>{"3 write 'vods_layout.json' '{\"panX\": 2,  \"dim\": 0.2}'",
                                                      "3 press Z", "4 release Z", "4 write 'notes/a.txt' ''",
                                                      "5 write 'b.txt' 'x\ty'"}));
}

TEST(InputScriptFileTest, ARelaunchLineStartsAPartWithItsOwnFramesAndEnd) {
  // Frame 5 after frame 20 is no error here, because frames start over behind the relaunch line.
  auto script = InputScriptFile::Parse("10 press Z\n20 release Z\nrelaunch  # the app comes back\n5 tap X\n7 end\n");
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(script->PartCount(), 2);
  EXPECT_EQ(Steps(*script), (std::vector<std::string>{"10 press Z", "20 release Z"}));
  // The parsed script itself stands for the first part, and the only end line belongs to the
  // second.
  EXPECT_FALSE(script->EndFrame().has_value());
  const auto second = script->Part(1);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(Steps(*second), (std::vector<std::string>{"5 press X", "6 release X"}));
  EXPECT_EQ(second->EndFrame(), 7);
  // A part taken out is a script of one part. Asking for an index past the last one gives no
  // value.
  EXPECT_EQ(second->PartCount(), 1);
  EXPECT_FALSE(script->Part(2).has_value());
}

TEST(InputScriptFileTest, ControlBytesOfADamagedWordNeverReachTheMessage) {
  InputScriptFile::ParseError error;
  // The escape byte would reach a terminal as the start of a colour sequence; the message shows a
  // question mark in its place and leaves the printable rest as it was.
  EXPECT_FALSE(InputScriptFile::Parse("1 press \x1b[31mZ\n", &error).has_value());
  EXPECT_EQ(error.message, "unknown key '?[31mZ'");
}

// Playing a script needs a running engine, so these tests use the fixture; those that only parse
// do without it.
class InputScriptPlayTest : public testsupport::EngineTest {};

TEST_F(InputScriptPlayTest, StepsReachTheDirectInputOnTheirFrame) {
  auto script = InputScriptFile::Parse("1 tap Space 2\n2 axis Horizontal 0.25\n");
  ASSERT_TRUE(script.has_value());
  std::vector<std::string> seen;
  for (int frame = 0; frame < 5; ++frame) {
    // The steps go in before the update that should see them; after it, each would show up one
    // frame late.
    script->ApplyUpTo(frame);
    Frames(1);
    std::string s = std::to_string(frame);
    if (engine::RawInput::Pressed(Key::Space)) s += " pressed";
    if (engine::RawInput::Held(Key::Space)) s += " held";
    if (engine::RawInput::Released(Key::Space)) s += " released";
    s += " axis " + std::to_string(engine::RawInput::Axis("Horizontal"));
    seen.push_back(s);
  }
  // The tap of two frames is pressed at 1, held through 2 and released at 3, where it no longer
  // counts as held. The axis keeps 0.25 after its step, since nothing in the script sets it back.
  EXPECT_EQ(seen, (std::vector<std::string>{"0 axis 0.000000", "1 pressed held axis 0.000000", "2 held axis 0.250000",
                                            "3 released axis 0.250000", "4 axis 0.250000"}));
  // InputScript is reached through static calls, so the axis value is not tied to this test's
  // script and has to be cleared by hand.
  engine::InputScript::ReleaseAll();
  engine::InputScript::ClearAxis("Horizontal");
}

class SecondDisplayTouchTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The default entry is the main display, index 0. The second one, 1240 by 1080 pixels, gets
    // index 1 and is the target of touch2 lines.
    engine::Displays::SetDisplaysForTests({engine::DisplayInfo{}, engine::DisplayInfo{1240, 1080, 1240, 1080, false}});
  }
  void TearDown() override {
    engine::Displays::ResetForTests();
    EngineTest::TearDown();
  }

  // Each frame's touches of display 1 as "finger phase x,y (dx,dy)", frames apart by " | ".
  std::string Play(const std::string& text, int frames) {
    auto script = InputScriptFile::Parse(text);
    EXPECT_TRUE(script.has_value());
    // gtest's ASSERT macros need a function that returns void; here EXPECT records the failure and
    // this line leaves before the empty optional is used.
    if (!script) return "";
    std::string seen;
    for (int frame = 0; frame < frames; ++frame) {
      script->ApplyUpTo(frame);
      Frames(1);
      // The separator is written for frames without touches too, so two silent frames give " | "
      // and the position in the text tells the frame.
      if (frame > 0) seen += " | ";
      for (int i = 0; i < engine::RawInput::DisplayTouchCount(1); ++i) {
        const engine::TouchInfo t = engine::RawInput::DisplayTouch(1, i);
        // Indexed by the numeric value of the phase, so the order of the names has to follow the
        // enum.
        static constexpr const char* Phases[] = {"began", "moved", "stationary", "ended", "cancelled"};
        seen += engine::Format("{0}{1} {2} {3},{4} ({5},{6})", i > 0 ? "; " : "", t.fingerId, Phases[int(t.phase)],
                               t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y);
      }
    }
    EXPECT_EQ(engine::RawInput::TouchCount(), 0) << "the main display never hears the second's touches";
    // Fingers a script left down go up, so the next script starts with none.
    for (int finger = 0; finger < 2; ++finger) engine::InputScript::TouchUp(1, finger, {});
    // The first update reports the fingers as ended and the second has no touches left, so the
    // next Play in the same test begins clean.
    Frames(2);
    return seen;
  }
};

TEST_F(SecondDisplayTouchTest, AFingerBeginsStaysMovesAndEndsOnTheFramesOfItsSteps) {
  // Rows count from the top in the script and from the bottom in the input: 80 of 1080 is 999.
  EXPECT_EQ(Play("0 touch2 press 100 80\n2 touch2 move 110 80\n3 touch2 release 120 70\n", 5),
            "0 began 100,999 (0,0) | 0 stationary 100,999 (0,0) | 0 moved 110,999 (10,0) | "
            "0 ended 120,1009 (10,10) | ");
}

TEST_F(SecondDisplayTouchTest, APinchHoldsTwoFingersThatMoveApartThenLetGo) {
  // Row 539 of 1080 is 540 from the bottom. The fingers start 50 to each side of x 620, move to
  // 100 on each side one frame later, and end on the frame after that without moving. Frame 0 is
  // empty, hence the leading separator.
  EXPECT_EQ(Play("1 touch2 pinch 620 539 100 200 1\n", 4),
            " | 0 began 570,540 (0,0); 1 began 670,540 (0,0) | 0 moved 520,540 (-50,0); 1 moved 720,540 (50,0) | "
            "0 ended 520,540 (0,0); 1 ended 720,540 (0,0)");
}

TEST_F(SecondDisplayTouchTest, TouchesOutsideTheDisplayOrOnADisplayNotThereAreIgnored) {
  struct Case {
    const char* what;
    const char* script;
    const char* seen;
  };
  // Valid pixels run from 0 to 1239 and from 0 to 1079, so 1240 and 1080 are the first ones
  // outside. A finger that begins outside never exists. One that is already down stays put when
  // moved outside, and a release outside still ends it, at its last valid position.
  const Case cases[] = {
      {"right of the display", "0 touch2 tap 1240 10\n", " | "},
      {"below the display", "0 touch2 tap 10 1080\n", " | "},
      {"the last pixel", "0 touch2 tap 1239 1079\n", "0 began 1239,0 (0,0) | 0 ended 1239,0 (0,0)"},
      {"a move off the edge stays", "0 touch2 press 5 5\n1 touch2 move 2000 5\n",
       "0 began 5,1074 (0,0) | 0 stationary 5,1074 (0,0)"},
      {"let go off the edge, where it was", "0 touch2 press 5 5\n1 touch2 release 5 3000\n",
       "0 began 5,1074 (0,0) | 0 ended 5,1074 (0,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Play(c.script, 2), c.seen);
  }
  // Play runs again with the test displays gone, so the same kind of line now names a display that
  // does not exist.
  engine::Displays::ResetForTests();
  EXPECT_EQ(Play("0 touch2 tap 10 10\n", 2), " | ") << "one display: no second to touch";
}

// A button of the immediate-mode GUI, counting its clicks.
class GoButton final : public engine::Component {
 public:
  int clicks = 0;
  void OnGui() override {
    // The button covers x 100 to 300 and y 50 to 90. Button returns true for the click itself and
    // not while the mouse is held, so a tap adds one.
    if (engine::Gui::Button(engine::Rect(100, 50, 200, 40), "Go")) ++clicks;
  }
};

TEST_F(InputScriptPlayTest, APointerTapClicksTheGuiButtonUnderItAsAMouseWould) {
  // The host below must be given the same height, because it is used to turn script rows into
  // input rows.
  engine::Render::SetScreenSize(640, 360);
  GoButton& button = engine::SceneObject::Create("Gui").AddComponent<GoButton>();
  // Rows from the top: (200, 70) lies inside the button, (200, 120) below it.
  auto script = InputScriptFile::Parse(
      "2 pointer tap 200 70\n6 pointer tap 200 120\n10 pointer press 200 70\n"
      "11 pointer move 200 120\n12 pointer release 200 120\n");
  ASSERT_TRUE(script.has_value());
  InputScriptFile::Host host;
  // Row 70 becomes 360 - 70 = 290. Touches on the second display are turned differently, with one
  // less: 1080 - 1 - 80 = 999.
  host.screenHeight = 360.0f;
  std::vector<int> clicks;
  for (int frame = 0; frame < 15; ++frame) {
    script->ApplyUpTo(frame, host);
    Frames(1);
    // This is the running total, so a click shows as a step up that stays in all later entries.
    clicks.push_back(button.clicks);
    if (frame == 2) {
      EXPECT_EQ(engine::RawInput::MousePosition().y, 290.0f) << "input rows count from the bottom";
    }
  }
  // The tap's release lands on frame 3; a tap beside the button and a press dragged off it
  // click nothing.
  EXPECT_EQ(clicks, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  // Leaves no mouse button or key held by the script once the test is over.
  engine::InputScript::ReleaseAll();
}

}  // namespace
