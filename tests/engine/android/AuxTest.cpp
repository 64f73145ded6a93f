/*
 * Drives the second-display helper from both ends: touches go in through Down, Move and Up or
 * through a played input script, and come out through the static getters that Read gathers.
 * Touches take effect at a frame, so the tests put them in, run Frames and then read. The tap
 * counters run on within a test, so loops compare them with a running total. The fixture holds one
 * class handle and must let it go before the base TearDown counts the live handles.
 */
#include "engine/android/VOAux.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputScriptFile.h"
#include "engine/platform/Displays.h"
#include "engine/platform/JavaBridge.h"
#include "tests/engine/android/AndroidTest.h"

namespace {

using engine::JavaBridge;
using engine::JavaClass;
using engine::JavaObject;
using engine::android::VOAux;

// What the companion polls each tick.
struct Reading {
  // Fingers down as of the last frame. This falls again as they lift, while the two tap counters
  // keep rising.
  int touches = 0;
  int taps = 0;
  float tapX = -1, tapY = -1;
  // Rises together with taps, but just for a short gesture of one finger that stayed near its
  // start.
  int cleanTaps = 0;
  float cleanX = -1, cleanY = -1;
};

class AuxTest : public androidtest::AndroidTest {
 protected:
  void SetUp() override {
    AndroidTest::SetUp();
    aux_.emplace(VOAux::ClassName);
  }
  // The handle goes first because the base TearDown compares the live handle count with the one
  // from set-up. In the other order a handle still held here would be reported as left over.
  void TearDown() override {
    aux_.reset();
    AndroidTest::TearDown();
  }
  // The values fill Reading by position, so their order must follow its fields. No frame runs
  // between the calls, so they describe the same moment.
  Reading Read() const {
    return {aux_->CallStatic<int32_t>("getTouchCount"), aux_->CallStatic<int32_t>("getTapSeq"),
            aux_->CallStatic<float>("getTouchX"),       aux_->CallStatic<float>("getTouchY"),
            aux_->CallStatic<int32_t>("getCleanTapSeq"), aux_->CallStatic<float>("getCleanTapX"),
            aux_->CallStatic<float>("getCleanTapY")};
  }
  // Optional so that SetUp can fill it after the install and a test can drop it before installing
  // again.
  std::optional<JavaClass> aux_;
};

TEST_F(AuxTest, StartShowAndSecondaryAnswerAsConfigured) {
  JavaClass player(JavaBridge::PlayerClassName);
  JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
  EXPECT_FALSE(aux_->CallStatic<bool>("hasSecondary", activity));
  EXPECT_TRUE(aux_->CallStatic<bool>("start", activity, true));
  EXPECT_TRUE(engine::android::Aux().Shown());
  aux_->CallStatic("setShown", false);
  EXPECT_FALSE(engine::android::Aux().Shown());
  aux_->CallStatic("setShown", true);
  // The list holds what setShown was given. The true passed to start made the helper shown but is
  // not recorded here.
  EXPECT_EQ(engine::android::Aux().ShownCalls(), (std::vector<bool>{false, true}));
  engine::android::Aux().SetHasSecondary(true);
  EXPECT_TRUE(aux_->CallStatic<bool>("hasSecondary", activity));

  // The helper is looked up again after Reinstall, so the calls below meet the one installed with
  // auxStarts off. aux_ stays empty from here, and the reset in TearDown then does nothing.
  aux_.reset();
  activity.Dispose();
  player.Dispose();
  config.auxStarts = false;
  Reinstall();
  JavaClass again(VOAux::ClassName);
  JavaClass player2(JavaBridge::PlayerClassName);
  JavaObject activity2 = player2.GetStatic<JavaObject>("currentActivity");
  EXPECT_FALSE(again.CallStatic<bool>("start", activity2, true));
  EXPECT_FALSE(engine::android::Aux().Shown()) << "a helper that did not start shows nothing";
}

TEST_F(AuxTest, CountersAndPositionsStartUnset) {
  const Reading r = Read();
  EXPECT_EQ(r.touches, 0);
  EXPECT_EQ(r.taps, 0);
  EXPECT_EQ(r.cleanTaps, 0);
  // Real positions are shares from 0 to 1, so -1 cannot be mistaken for a touch at the corner.
  for (const char* getter : {"getTouchX", "getTouchY", "getCleanTapX", "getCleanTapY", "getT0X", "getT0Y", "getT1X",
                             "getT1Y"}) {
    SCOPED_TRACE(getter);
    EXPECT_EQ(aux_->CallStatic<float>(getter), -1.0f);
  }
}

TEST_F(AuxTest, FingersShowBetweenFramesOnly) {
  VOAux& aux = engine::android::Aux();
  aux.Down(0, 0.25f, 0.5f);
  EXPECT_EQ(Read().touches, 0) << "an injected touch waits for the next frame";
  Frames(1);
  EXPECT_EQ(Read().touches, 1);
  aux.Down(1, 0.75f, 0.125f);
  Frames(1);
  EXPECT_EQ(Read().touches, 2);
  EXPECT_EQ(aux_->CallStatic<float>("getT0X"), 0.25f);
  EXPECT_EQ(aux_->CallStatic<float>("getT0Y"), 0.5f);
  EXPECT_EQ(aux_->CallStatic<float>("getT1X"), 0.75f);
  EXPECT_EQ(aux_->CallStatic<float>("getT1Y"), 0.125f);
  // Both changes are taken in by the same frame. Finger 1 then moves up to the T0 slot, since the
  // slots follow the fingers still down and not their ids.
  aux.Move(1, 0.5f, 0.25f);
  aux.Up(0, 0.25f, 0.5f);
  Frames(1);
  EXPECT_EQ(Read().touches, 1);
  EXPECT_EQ(aux_->CallStatic<float>("getT0X"), 0.5f) << "the finger left is now the first";
  EXPECT_EQ(aux_->CallStatic<float>("getT1X"), -1.0f);
  EXPECT_EQ(Read().taps, 0) << "a gesture ends with its last finger";
  // The last finger to lift gives the tap its place: 0.5, 0.25 is where finger 1 went up, not
  // where either finger went down.
  aux.Up(1, 0.5f, 0.25f);
  Frames(1);
  const Reading r = Read();
  EXPECT_EQ(r.touches, 0);
  EXPECT_EQ(r.taps, 1);
  EXPECT_EQ(r.tapX, 0.5f);
  EXPECT_EQ(r.tapY, 0.25f);
  EXPECT_EQ(r.cleanTaps, 0) << "two fingers never make a clean tap";
}

TEST_F(AuxTest, CleanTapsAreShortStillOneFingerGestures) {
  // Frames are 0.02 s. x distances count 1240/1080 times as much as y distances.
  struct Case {
    const char* what;
    // The farthest excursion, as shares of the display's width and height.
    float dx, dy;
    // Frames from the touch going down until it is let go. At least 1, because the loop runs one
    // frame before the move and the rest after it.
    int heldFrames;
    bool clean;
  };
  // The cases close in on both limits. Distance: 0.017 * 1240 / 1080 = 0.0195 passes and 0.018 *
  // 1240 / 1080 = 0.0207 fails. Time: 19 * 0.02 = 0.38 s passes and 21 * 0.02 = 0.42 s fails.
  const std::vector<Case> cases = {
      {"still and quick", 0.0f, 0.0f, 1, true},
      {"a small move down", 0.0f, 0.019f, 3, true},
      {"too far down", 0.0f, 0.021f, 3, false},
      {"x 0.017 is 0.0195 heights", 0.017f, 0.0f, 3, true},
      {"x 0.018 is 0.0207 heights", 0.018f, 0.0f, 3, false},
      {"held 0.38 s", 0.0f, 0.0f, 19, true},
      {"held 0.42 s", 0.0f, 0.0f, 21, false},
  };
  VOAux& aux = engine::android::Aux();
  int taps = 0, clean = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float x0 = 0.4f, y0 = 0.6f;
    aux.Down(3, x0, y0);
    Frames(1);
    // The finger wanders out and back: the farthest point counts, not where it is let go.
    aux.Move(3, x0 + c.dx, y0 + c.dy);
    // With heldFrames 1 this runs no frame, so the move and the lift fall into the same one.
    Frames(c.heldFrames - 1);
    aux.Up(3, x0, y0);
    Frames(1);
    ++taps;
    if (c.clean) ++clean;
    const Reading r = Read();
    EXPECT_EQ(r.taps, taps);
    EXPECT_EQ(r.tapX, x0);
    EXPECT_EQ(r.tapY, y0);
    // A gesture that is not clean still raises taps but must leave this counter where it was.
    EXPECT_EQ(r.cleanTaps, clean);
    if (c.clean) {
      EXPECT_EQ(r.cleanX, x0);
      EXPECT_EQ(r.cleanY, y0);
    }
  }
}

// The input script's touches of the second display, through the engine's input, as the
// companion reads them: positions normalised at pixel centres, y from the top.
class AuxEngineTouchTest : public AuxTest {
 protected:
  // The display list is static state and would otherwise carry over into the next test.
  void TearDown() override {
    engine::Displays::ResetForTests();
    AuxTest::TearDown();
  }
  // The first entry is the main display, left at its defaults. The second is the one that the
  // script's touch2 lines address.
  void Attach(int width, int height) {
    engine::Displays::SetDisplaysForTests(
        {engine::DisplayInfo{}, engine::DisplayInfo{width, height, width, height, false}});
  }
  // Plays the script frame by frame; after each frame `each` looks at the helper.
  template <class F>
  void Play(const std::string& text, int frames, F each) {
    // A script that does not parse ends just this helper, since ASSERT returns from the function
    // it stands in. The calling test then goes on to its own checks.
    auto script = engine::InputScriptFile::Parse(text);
    ASSERT_TRUE(script.has_value());
    for (int frame = 0; frame < frames; ++frame) {
      // Applied before the frame runs, so the callback sees the touches of this very frame.
      script->ApplyUpTo(frame);
      Frames(1);
      each(frame);
    }
  }
};

TEST_F(AuxEngineTouchTest, ATapOfTheScriptIsTheHelpersCleanTapWhereTheFingerWas) {
  struct Case {
    int width, height;
    const char* tap;  // the pixel whose centre is a quarter across and half way down
  };
  // Pixel centres lie half a pixel in: (309.5 + 0.5) / 1240 and (479.5 + 0.5) / 1920 are both
  // 0.25, and (539.5 + 0.5) / 1080 is 0.5. These fractions are exact in binary, so plain equality
  // works on the floats.
  const Case cases[] = {{1240, 1080, "0 touch2 tap 309.5 539.5 2\n"}, {1920, 1080, "0 touch2 tap 479.5 539.5 2\n"}};
  int taps = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tap);
    Attach(c.width, c.height);
    Play(c.tap, 3, [&](int frame) {
      const Reading r = Read();
      // The tap lasts two frames: down in frames 0 and 1, up in frame 2.
      EXPECT_EQ(r.touches, frame < 2 ? 1 : 0) << "frame " << frame;
      if (frame < 2) {
        EXPECT_EQ(aux_->CallStatic<float>("getT0X"), 0.25f);
        EXPECT_EQ(aux_->CallStatic<float>("getT0Y"), 0.5f);
      }
    });
    ++taps;
    const Reading r = Read();
    EXPECT_EQ(r.taps, taps);
    EXPECT_EQ(r.tapX, 0.25f);
    EXPECT_EQ(r.tapY, 0.5f);
    EXPECT_EQ(r.cleanTaps, taps);
  }
}

TEST_F(AuxEngineTouchTest, APinchShowsBothFingersAndEndsAsOneTapThatIsNotClean) {
  Attach(1240, 1080);
  // Fingers 0 and 1 about the pixel at (619.5, 269.5): 0.5 across, a quarter down.
  std::vector<std::pair<float, float>> firstX;
  Play("0 touch2 pinch 619.5 269.5 124 248 2\n", 4, [&](int) {
    firstX.emplace_back(aux_->CallStatic<float>("getT0X"), aux_->CallStatic<float>("getT1X"));
    if (Read().touches == 2) {
      EXPECT_EQ(aux_->CallStatic<float>("getT0Y"), 0.25f);
      EXPECT_EQ(aux_->CallStatic<float>("getT1Y"), 0.25f);
    }
  });
  // 124 pixels apart is a tenth of the width, 186 and 248 are 0.15 and 0.2.
  ASSERT_EQ(firstX.size(), 4u);
  // Each finger sits half the distance from the middle at 0.5. For 186 pixels that is 0.15 / 2 =
  // 0.075, giving 0.425 and 0.575. Tenths are not exact in binary, hence the tolerant comparison.
  EXPECT_FLOAT_EQ(firstX[0].first, 0.45f);
  EXPECT_FLOAT_EQ(firstX[0].second, 0.55f);
  EXPECT_FLOAT_EQ(firstX[1].first, 0.425f);
  EXPECT_FLOAT_EQ(firstX[1].second, 0.575f);
  EXPECT_FLOAT_EQ(firstX[2].first, 0.4f);
  EXPECT_FLOAT_EQ(firstX[2].second, 0.6f);
  EXPECT_EQ(firstX[3].first, -1.0f) << "both fingers up";
  const Reading r = Read();
  EXPECT_EQ(r.taps, 1);
  EXPECT_EQ(r.cleanTaps, 0);
}

TEST_F(AuxEngineTouchTest, TouchesOutsideTheDisplayNeverReachTheHelper) {
  Attach(1240, 1080);
  // Pixels run from 0 to 1239 and 0 to 1079, so x 1240 and y 1080 are the first ones outside, one
  // for each axis.
  Play("0 touch2 tap 1240 500\n2 touch2 tap 600 1080\n", 4, [&](int) { EXPECT_EQ(Read().touches, 0); });
  EXPECT_EQ(Read().taps, 0);
}

}  // namespace
