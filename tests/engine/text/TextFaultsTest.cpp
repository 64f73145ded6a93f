// Text faults found by driving the model hard: auto-size stepped a float down by 1, which
// never ends at 2^24 and above; WorldText indexed its anchor table with whatever value it
// held. Scene data now cannot set such values: the file is refused, naming the field.

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/text/TextLayout.h"
#include "engine/text/WorldText.h"
#include "tests/support/TestWorld.h"
#include "tests/support/DataFolder.h"

namespace {

using engine::LogLevel;
using engine::TextLayout;
using engine::TextLayoutInput;

// Every row leaves the layout a one-letter text that is too big for its box, so the result depends
// only on how the search treats odd limits. An endless search would hang here instead of failing
// an assertion.
TEST(TextFaultsTest, AutoSizeEndsWhateverItsLimits) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    const char* name;
    float min, max;
    float expected;  // the text never fits a 1 x 1 box above size 0
  };
  const Row rows[] = {
      {"maximum 2^24", 18, 16777216.0f, 18},
      {"maximum 1e30", 18, 1e30f, 18},
      {"maximum infinite", 18, inf, 18},
      {"maximum not a number", 18, nan, 18},
      {"minimum not a number", nan, 72, 0},
      {"minimum below 0", -5, 3, 0},
      {"maximum below the minimum", 30, 20, 20},  // tried once, at the maximum
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TextLayoutInput in;
    in.text = "a";
    in.hasBox = true;
    in.boxSize = {1, 1};
    in.autoSize = true;
    in.fontSizeMin = r.min;
    in.fontSizeMax = r.max;
    // The comparison is exact because the answer has to be one of the limits, or 0, and not a
    // value close to it.
    EXPECT_EQ(TextLayout::Compute(in).fontSize, r.expected);
  }
  // A text that fits at once keeps the maximum.
  TextLayoutInput fits;
  fits.text = "a";
  fits.hasBox = true;
  fits.boxSize = {1000, 1000};
  fits.autoSize = true;
  fits.fontSizeMax = 40;
  EXPECT_EQ(TextLayout::Compute(fits).fontSize, 40.0f);
}

class TextDataTest : public testsupport::EngineTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    // Scenes are then looked up in the folder that Write fills. This reads data_, so it can run
    // only once the fixture is fully built.
    config.dataFolder = data_.Path();
    return config;
  }
  void Write(const std::string& relative, const std::string& text) { data_.Write(relative, text); }

 private:
  testsupport::DataFolder data_{"text"};
};

// Each row writes a scene with a single bad field, loads it and expects no scene and exactly one
// error.
TEST_F(TextDataTest, ValuesOutOfRangeAreRefusedAtLoadNamingTheField) {
  struct Row {
    const char* type;
    const char* fields;
    const char* error;  // after the file and object
  };
  const Row rows[] = {
      {"WorldText", R"({"anchor": 12})", "field \"WorldText.anchor\": must be 0 to 8, got 12"},
      {"WorldText", R"({"anchor": -1})", "field \"WorldText.anchor\": must be 0 to 8, got -1"},
      {"WorldText", R"({"alignment": 3})", "field \"WorldText.alignment\": must be 0 to 2, got 3"},
      {"TextLabel", R"({"fontSizeMax": 16777216})", "field \"TextLabel.fontSizeMax\": must be 0 to 10000, got 16777216"},
      {"TextLabel", R"({"fontSizeMin": -1})", "field \"TextLabel.fontSizeMin\": must be 0 to 10000, got -1"},
      {"TextLabel", R"({"alignment": 12})", "field \"TextLabel.alignment\": must be 0 to 11, got 12"},
      {"TextLabel", R"({"overflow": 7})", "field \"TextLabel.overflow\": must be 0 to 2, got 7"},
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.error);
    const std::string scene = "Room_" + std::to_string(++n);
    // The fields text is a JSON object of its own and goes in unquoted, while the type needs the
    // quotes around it.
    Write("scenes/" + scene + ".json", std::string(R"({"objects": [{"name": "Sign_1", "components": [{"type": ")") +
                                           r.type + R"(", "fields": )" + r.fields + "}]}]}");
    // The log keeps the errors of earlier rows, so each row compares against the count before its
    // own load.
    const int errors = log.Count(LogLevel::Error);
    engine::Scenes::Load(scene, engine::LoadMode::Additive);
    Frames(1);
    EXPECT_EQ(engine::Scenes::ByName(scene), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), errors + 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Scene file \"scenes/" + scene + ".json\", object \"Sign_1\": " + r.error));
  }
  // The limits themselves load.
  Write("scenes/Room_Ok.json", R"({"objects": [{"name": "Sign_1", "components": [
      {"type": "WorldText", "fields": {"anchor": 8, "alignment": 2}},
      {"type": "TextLabel", "fields": {"fontSizeMin": 0, "fontSizeMax": 10000, "alignment": 11}}]}]})");
  // Both ends of a range are allowed. Without this load, a loader that refused every scene would
  // pass all the rows above.
  engine::Scenes::Load("Room_Ok", engine::LoadMode::Additive);
  Frames(1);
  EXPECT_NE(engine::Scenes::ByName("Room_Ok"), nullptr);
}

// Code can still assign an anchor directly, past the check made at load, so the layout has to cope
// with any number.
TEST_F(TextDataTest, AnAnchorOutsideTheTableLaysOutAsTheFirstCorner) {
  engine::SceneObject& o = engine::SceneObject::Create("Sign_1");
  auto& text = o.AddComponent<engine::WorldText>();
  text.text = "abc";
  // Measured before the anchor is touched, so this is the box of the anchor a new WorldText starts
  // with.
  const engine::Bounds first = text.Layout().bounds;
  for (int bad : {9, -1, 1000000}) {
    text.anchor = engine::TextAnchor(bad);
    EXPECT_EQ(text.Layout().bounds.Min(), first.Min());
    EXPECT_EQ(text.Layout().bounds.Max(), first.Max());
  }
}

}  // namespace
