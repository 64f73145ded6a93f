/*
 * Writes binding sources to bytes, reads them back and compares the two, then feeds Read damaged
 * bytes. A record starts with the kind name, device name, device class and device style, followed
 * by data that the kind itself saves and loads. Read picks the kind by its name, and anything it
 * cannot accept gives a null source and one logged error.
 */
#include "engine/input/BindingSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"
#include "engine/input/ActionSet.h"
#include "engine/input/DeviceBindingSource.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyBindingSource.h"
#include "engine/input/MouseBindingSource.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::BinaryReader;
using engine::BinaryWriter;
using engine::BindingSource;

class BindingIOTest : public testsupport::EngineTest {};

TEST_F(BindingIOTest, SourcesRoundTripWithDeviceNameClassAndStyle) {
  engine::ActionSet set;
  engine::InputAction& jump = set.CreateAction("Jump");
  auto& pad = engine::DeviceManager::AttachTestDevice("Round Pad", engine::DeviceStyle::PlayStation4);
  engine::DeviceManager::Activate(pad);
  const std::vector<std::shared_ptr<BindingSource>> sources = {
      engine::KeyBindingSource::Make({engine::InputKey::Shift, engine::InputKey::Z}),
      engine::KeyBindingSource::Make({}),
      engine::MouseBindingSource::Make(engine::InputMouse::Button4),
      engine::DeviceBindingSource::Make(engine::InputControlType::TouchPadButton),
  };
  // Binding comes before writing because a device source takes its device name, class and style
  // from the device it gets through its action; unbound, it would be written with an empty name.
  for (const auto& s : sources) jump.AddBinding(s);
  BinaryWriter writer;
  for (const auto& s : sources) BindingSource::Write(writer, *s);
  const auto bytes = writer.Take();
  BinaryReader reader(bytes);
  struct Expect {
    const char* deviceName;
    engine::DeviceClass deviceClass;
    engine::DeviceStyle style;
  };
  // One row for each source, in the same order. Only the pad's row carries a style; keyboard and
  // mouse stay Unknown.
  const Expect expected[] = {
      {"Keyboard", engine::DeviceClass::Keyboard, engine::DeviceStyle::Unknown},
      {"Keyboard", engine::DeviceClass::Keyboard, engine::DeviceStyle::Unknown},
      {"Mouse", engine::DeviceClass::Mouse, engine::DeviceStyle::Unknown},
      {"Round Pad", engine::DeviceClass::Controller, engine::DeviceStyle::PlayStation4},
  };
  for (std::size_t i = 0; i < sources.size(); ++i) {
    SCOPED_TRACE(i);
    // All records come from one reader, so each Read must consume exactly its own bytes or the
    // next record starts in the wrong place.
    auto record = BindingSource::Read(reader, 1);
    ASSERT_NE(record.source, nullptr);
    EXPECT_TRUE(record.source->Equals(*sources[i]));
    EXPECT_EQ(record.source->Name(), sources[i]->Name());
    EXPECT_EQ(record.deviceName, expected[i].deviceName);
    EXPECT_EQ(record.deviceClass, expected[i].deviceClass);
    EXPECT_EQ(record.deviceStyle, expected[i].style);
  }
  // Catches a last record that leaves bytes unread, which no later Read would expose.
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(BindingIOTest, UnboundDeviceSourceHasNoDeviceAndNullDeviceReadsController) {
  auto loose = engine::DeviceBindingSource::Make(engine::InputControlType::Action1);
  EXPECT_EQ(loose->DeviceName(), "");
  EXPECT_EQ(loose->GetDeviceClass(), engine::DeviceClass::Unknown);
  engine::ActionSet set;
  // The action gets the very object that loose points to, so the change is visible through loose.
  // No pad is attached here, and the null device answers with "Controller".
  set.CreateAction("A").AddBinding(loose);
  EXPECT_EQ(loose->DeviceName(), "Controller");
}

TEST_F(BindingIOTest, BadDataReadsNullWithOneError) {
  struct Row {
    const char* name;
    std::vector<std::uint8_t> (*make)();
  };
  const Row rows[] = {
      {"cut short", [] {
         // A valid record loses its last two bytes, so its header is whole and the data behind it
         // ends too early.
         BinaryWriter w;
         BindingSource::Write(w, *engine::KeyBindingSource::Make({engine::InputKey::A, engine::InputKey::B}));
         auto b = w.Take();
         b.resize(b.size() - 2);
         return b;
       }},
      {"unknown kind", [] {
         // The header is complete and in order, which leaves the unregistered kind name as the
         // reason for the failure.
         BinaryWriter w;
         w.WriteString("SwipeSource");
         w.WriteString("");
         w.WriteInt32(0);
         w.WriteInt32(0);
         return w.Take();
       }},
      {"device class out of range", [] {
         // The class 4 is the one bad field; the next row uses the accepted class 2 and spoils the
         // style instead.
         BinaryWriter w;
         w.WriteString("MouseBindingSource");
         w.WriteString("Mouse");
         w.WriteInt32(4);
         w.WriteInt32(0);
         w.WriteInt32(0);
         return w.Take();
       }},
      {"negative device style", [] {
         BinaryWriter w;
         w.WriteString("MouseBindingSource");
         w.WriteString("Mouse");
         w.WriteInt32(2);
         w.WriteInt32(-1);
         w.WriteInt32(0);
         return w.Take();
       }},
      {"control out of range", [] {
         // Here the whole header is acceptable and the fault lies in the kind's own data: 103 is
         // past the last control.
         BinaryWriter w;
         w.WriteString("DeviceBindingSource");
         w.WriteString("");
         w.WriteInt32(0);
         w.WriteInt32(0);
         w.WriteInt32(103);
         return w.Take();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clearing for each row makes the count of 1 belong to that row alone.
    log.Clear();
    const auto bytes = row.make();
    BinaryReader reader(bytes);
    EXPECT_EQ(BindingSource::Read(reader, 1).source, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  }
}

// A kind added from outside takes the same path as the built-in ones: Write stores its KindName,
// Read looks up the factory under that name, creates an empty object and lets Load fill it.
TEST_F(BindingIOTest, RegisteredKindsReadBack) {
  struct Swipe final : BindingSource {
    // The default differs from the 3 written below, so an object that was created but never loaded
    // would fail the comparison.
    int direction = 0;
    float GetValue(engine::InputDevice&) const override { return 0.0f; }
    bool Equals(const BindingSource& o) const override {
      // The pointer form of dynamic_cast gives null for a source of another kind, which then
      // simply compares unequal.
      auto* s = dynamic_cast<const Swipe*>(&o);
      return s != nullptr && s->direction == direction;
    }
    std::string Name() const override { return "Swipe " + std::to_string(direction); }
    // This type is shared with the real device sources, so reading back a Swipe depends on
    // KindName and not on Type.
    engine::BindingSourceType Type() const override { return engine::BindingSourceType::DeviceBindingSource; }
    std::string KindName() const override { return "TestSwipe"; }
    void Save(BinaryWriter& w) const override { w.WriteInt32(direction); }
    bool Load(BinaryReader& r, int) override {
      auto d = r.ReadInt32();
      // Returning false tells Read that the data ran out.
      if (!d) return false;
      direction = *d;
      return true;
    }
  };
  // The name must equal KindName, and the registration must come before Read.
  BindingSource::RegisterKind("TestSwipe", [] { return std::make_shared<Swipe>(); });
  Swipe left;
  left.direction = 3;
  BinaryWriter writer;
  BindingSource::Write(writer, left);
  const auto bytes = writer.Take();
  BinaryReader reader(bytes);
  auto record = BindingSource::Read(reader, 1);
  ASSERT_NE(record.source, nullptr);
  EXPECT_TRUE(record.source->Equals(left));
  EXPECT_EQ(record.source->Name(), "Swipe 3");
}

}  // namespace
