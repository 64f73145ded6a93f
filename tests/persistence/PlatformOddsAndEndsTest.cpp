/*
 * Covers two small helpers: a binding source that stands for a touchpad swipe, and a function that
 * blends an audio mixer to a snapshot. The swipe source is compared, named, polled, bound to an
 * action, and written and read back through the general binding source format. Its device answers
 * depend on the action it is bound to, so that test asks the same questions before binding, after
 * binding and after a device is set. The mixer test advances frames by hand and reads the exposed
 * parameter along the way.
 */
#include "persistence/PlaystationSwipeInputSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Snapshot.h"
#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"
#include "engine/input/ActionSet.h"
#include "engine/input/DeviceBindingSource.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "persistence/AudioMixerExtensions.h"
#include "tests/support/TestWorld.h"

namespace {

using Swipe = PlaystationSwipeInputSource::Swipe;
using engine::LogLevel;

class PlatformOddsAndEndsTest : public testsupport::EngineTest {};

TEST_F(PlatformOddsAndEndsTest, SwipeSourcesAreEqualByDirectionOnly) {
  const PlaystationSwipeInputSource left(Swipe::Left);
  EXPECT_TRUE(left.Equals(PlaystationSwipeInputSource(Swipe::Left)));
  EXPECT_FALSE(left.Equals(PlaystationSwipeInputSource(Swipe::Right)));
  EXPECT_FALSE(left.Equals(engine::DeviceBindingSource(engine::InputControlType::DPadLeft)))
      << "another kind of source";
  // A source built without a direction is a swipe up.
  EXPECT_EQ(PlaystationSwipeInputSource().SwipeDirection, Swipe::Up);
}

TEST_F(PlatformOddsAndEndsTest, SwipeNamesAndKind) {
  const std::pair<Swipe, const char*> names[] = {
      {Swipe::Up, "Swipe Up"}, {Swipe::Right, "Swipe Right"}, {Swipe::Down, "Swipe Down"}, {Swipe::Left, "Swipe Left"}};
  for (const auto& [direction, name] : names) {
    SCOPED_TRACE(name);
    const PlaystationSwipeInputSource source(direction);
    EXPECT_EQ(source.Name(), name);
    EXPECT_EQ(static_cast<int>(source.Type()), 1) << "a device binding";
  }
}

TEST_F(PlatformOddsAndEndsTest, ASwipeNeverFires) {
  // A real pad is attached so that the false and 0 below are not merely the answers for a missing
  // device.
  engine::InputDevice& pad = engine::DeviceManager::AttachTestDevice("Pad_1", engine::DeviceStyle::PlayStation5);
  const PlaystationSwipeInputSource source(Swipe::Down);
  EXPECT_FALSE(source.GetState(pad));
  EXPECT_EQ(source.GetValue(pad), 0.0f);
}

TEST_F(PlatformOddsAndEndsTest, DeviceAnswersComeFromTheBoundAction) {
  // The test keeps its own shared pointer, so it can question the same source object before and
  // after the action takes it.
  auto source = std::make_shared<PlaystationSwipeInputSource>(Swipe::Right);
  EXPECT_EQ(source->DeviceName(), "") << "not bound";
  EXPECT_EQ(source->GetDeviceClass(), engine::DeviceClass::Unknown);
  EXPECT_EQ(source->GetDeviceStyle(), engine::DeviceStyle::Unknown);

  engine::ActionSet set;
  engine::InputAction& action = set.CreateAction("Swipe_A");
  ASSERT_TRUE(action.AddBinding(source));
  EXPECT_EQ(source->DeviceName(), "Controller") << "the package's null device";

  engine::InputDevice& pad = engine::DeviceManager::AttachTestDevice("Pad_1", engine::DeviceStyle::PlayStation5);
  // The set's device is assigned after the binding was made, and the source must report it at
  // once, without being bound again.
  set.device = &pad;
  EXPECT_EQ(source->DeviceName(), "Pad_1");
  EXPECT_EQ(source->GetDeviceClass(), engine::DeviceClass::Controller);
  EXPECT_EQ(source->GetDeviceStyle(), engine::DeviceStyle::PlayStation5);
}

TEST_F(PlatformOddsAndEndsTest, ASavedSwipeLoadsWithItsDirection) {
  engine::BinaryWriter writer;
  engine::BindingSource::Write(writer, PlaystationSwipeInputSource(Swipe::Left));
  const std::vector<uint8_t> bytes = writer.Bytes();

  engine::BinaryReader reader(bytes);
  const engine::BindingSource::Record record = engine::BindingSource::Read(reader, 1);
  ASSERT_NE(record.source, nullptr) << "the kind is known by name";
  // Reading yields a base class pointer, so the cast proves that the swipe type itself was rebuilt
  // and not some general source.
  const auto* loaded = dynamic_cast<const PlaystationSwipeInputSource*>(record.source.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->SwipeDirection, Swipe::Left);
}

TEST_F(PlatformOddsAndEndsTest, ADirectionOutsideTheFourIsRefused) {
  // -1 and 4 lie just outside the two ends of the range, and 1000 far beyond it.
  for (int32_t value : {-1, 4, 1000}) {
    SCOPED_TRACE(value);
    engine::BinaryWriter writer;
    writer.WriteInt32(value);
    const std::vector<uint8_t> bytes = writer.Bytes();
    engine::BinaryReader reader(bytes);
    // Starts from Down rather than the default Up, so a load that reset the direction before
    // failing would be noticed.
    PlaystationSwipeInputSource source(Swipe::Down);
    EXPECT_FALSE(source.Load(reader, 1));
    EXPECT_EQ(source.SwipeDirection, Swipe::Down) << "unchanged";
  }
  // Two bytes are too few for a 32-bit direction, so the load has to report failure.
  const std::vector<uint8_t> cut = {1, 0};
  engine::BinaryReader reader(cut);
  PlaystationSwipeInputSource source(Swipe::Down);
  EXPECT_FALSE(source.Load(reader, 1));
}

TEST_F(PlatformOddsAndEndsTest, TransitionToSafeBlendsToASnapshotAndSkipsAMissingOne) {
  engine::Mixer mixer("Main");
  mixer.ExposeParameter("MusicVolume", 0.0f);
  engine::Snapshot& quiet = mixer.AddSnapshot("Quiet", {{"MusicVolume", -20.0f}});

  AudioMixerExtensions::TransitionToSafe(nullptr, 1.0f);
  AudioMixerExtensions::TransitionToSafe(engine::Ref<engine::Snapshot>(), 1.0f);
  // Gives a blend started by mistake time to move the volume before it is checked.
  Frames(5);
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), 0.0f);
  EXPECT_FALSE(mixer.IsBlending());
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);

  AudioMixerExtensions::TransitionToSafe(&quiet, 1.0f);
  Frames(25);
  // 25 frames make 0.5 s, so a frame is 0.02 s here, and a straight blend from 0 to -20 has
  // reached -10. The fallback of 999 turns a missing parameter into a plain failure.
  EXPECT_NEAR(mixer.GetFloat("MusicVolume").value_or(999.0f), -10.0f, 1e-4) << "half way after 0.5 s";
  Frames(25);
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), -20.0f);
}

}  // namespace
