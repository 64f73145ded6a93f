/*
 * Checks what the platform's vibration code sends to a controller by reading the log of calls that
 * a test device keeps. Clips are played through the vibration manager, frames are run, and the
 * tests compare the part of the log added since a remembered position. Together they cover the end
 * of a clip, a change of controller, the clock used and the destruction of the platform.
 */
#include "input/Vibration/PlatformVibrationHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/DeviceStyle.h"
#include "tests/input/VibrationTestKit.h"

namespace vibrationtest {
namespace {

using engine::DeviceManager;
using engine::InputDevice;

// One logged pair of motor levels. Equality is exact, so a level must reach the device unchanged
// for a comparison to hold.
struct Call {
  float left;
  float right;
  friend bool operator==(const Call&, const Call&) = default;
};

// The calls a device received since `from`.
std::vector<Call> CallsSince(const InputDevice& device, size_t from) {
  // `from` is a size of the same log taken earlier. If nothing has arrived since, the loop does
  // not run and the result is empty.
  std::vector<Call> out;
  const auto& calls = device.VibrationCalls();
  for (size_t i = from; i < calls.size(); ++i) out.push_back({calls[i].left, calls[i].right});
  return out;
}

// Starts with an active pad whose first two calls are already accounted for, so the tests can
// count from a known position.
class PlatformVibrationHelperTest : public VibrationTest {
 protected:
  void SetUp() override {
    VibrationTest::SetUp();
    pad = &DeviceManager::AttachTestDevice("Pad_A", engine::DeviceStyle::Unknown);
    DeviceManager::Activate(*pad);
    Frames(1);  // the platform meets the pad: one stop, one zero pair
    ASSERT_EQ(CallsSince(*pad, 0), (std::vector<Call>{{0, 0}, {0, 0}}));
  }

  InputDevice* pad = nullptr;
};

TEST_F(PlatformVibrationHelperTest, DeviceGetsLevelsWhileVibratingThenOneZeroPairThenNothing) {
  const size_t start = pad->VibrationCalls().size();
  // 0.09 s at 0.02 s a frame: five frames hear it, the fifth ends it.
  VibrationManager::PlayVibrationClipOneShot(DataOf(Constant("Short", 0.25f, 0.75f, 0.09f)));
  // Time runs 0.02, 0.04, 0.06, 0.08, 0.10: the clip's 0.09 s are passed in the fifth frame, which
  // still sends its levels. The zero pair follows in the sixth.
  Frames(5);
  EXPECT_EQ(CallsSince(*pad, start), std::vector<Call>(5, Call{0.25f, 0.75f}));
  Frames(1);
  EXPECT_EQ(CallsSince(*pad, start + 5), (std::vector<Call>{{0, 0}}));
  Frames(10);
  EXPECT_EQ(pad->VibrationCalls().size(), start + 6) << "silence is sent once";

  VibrationManager::PlayVibrationClipOneShot(DataOf(Constant("Again", 0.5f, 0.5f, 1.0f)));
  Frames(1);
  EXPECT_EQ(CallsSince(*pad, start + 6), (std::vector<Call>{{0.5f, 0.5f}}));
}

TEST_F(PlatformVibrationHelperTest, MixerRunsOnTheUnscaledClock) {
  std::shared_ptr<VibrationEmission> e =
      VibrationManager::PlayVibrationClipOneShot(DataOf(Constant("Long", 1.0f, 1.0f, 5.0f)));
  engine::Time::SetTimeScale(0.5f);
  Frames(3, 0.02);
  // Three frames of 0.02 s give 0.06 s. A clock that followed the time scale of 0.5 would show
  // 0.03 s.
  EXPECT_NEAR(e->Time(), 0.06f, 1e-5f);
}

TEST_F(PlatformVibrationHelperTest, SwitchingControllersStopsTheOldOneAndFeedsTheNewOneAtOnce) {
  VibrationManager::PlayVibrationClipOneShot(DataOf(Constant("Long", 0.4f, 0.2f, 5.0f)));
  Frames(2);
  InputDevice& other = DeviceManager::AttachTestDevice("Pad_B", engine::DeviceStyle::Unknown);
  const size_t padBefore = pad->VibrationCalls().size();
  DeviceManager::Activate(other);
  Frames(1);
  EXPECT_EQ(CallsSince(*pad, padBefore), (std::vector<Call>{{0, 0}}));
  EXPECT_EQ(CallsSince(other, 0), (std::vector<Call>{{0, 0}, {0.4f, 0.2f}}));

  // Even silent levels reach a newly active controller once.
  VibrationManager::StopAllVibration();
  // Lets the silence reach this pad before its log is measured, so the single zero pair expected
  // next comes from the switch alone.
  Frames(2);
  const size_t otherBefore = other.VibrationCalls().size();
  DeviceManager::Activate(*pad);
  Frames(1);
  EXPECT_EQ(CallsSince(other, otherBefore), (std::vector<Call>{{0, 0}}));
  // The + 1 steps over the stop this pad got when it was switched away from. The two pairs left
  // are a stop on becoming active and the silent levels.
  EXPECT_EQ(CallsSince(*pad, padBefore + 1), (std::vector<Call>{{0, 0}, {0, 0}}));
}

TEST_F(PlatformVibrationHelperTest, DestroyingThePlatformStopsTheLastDrivenDevice) {
  VibrationManager::PlayVibrationClipOneShot(DataOf(Constant("Long", 0.4f, 0.2f, 5.0f)));
  Frames(1);
  // Makes sure the motors are running first; otherwise the zeros below would prove nothing.
  ASSERT_EQ(pad->LastVibration().left, 0.4f);
  engine::DestroyNow(platform->Object());
  EXPECT_EQ(pad->LastVibration().left, 0.0f);
  EXPECT_EQ(pad->LastVibration().right, 0.0f);
  EXPECT_EQ(VibrationManager::GetMixer(), nullptr);
  EXPECT_EQ(VibrationManager::PlayVibrationClipOneShot(DataOf(Constant("Late", 1.0f, 1.0f))), nullptr);
}

}  // namespace
}  // namespace vibrationtest
