/*
 * Loads a page scene from JSON written into a temporary data folder and checks how a slider's
 * change listeners are read and called. The fixture points the engine at that folder, LoadSlider
 * builds the scene around a given listener list, and the tests look at the recorded calls or the
 * error log. Good listeners bind to the page's target component; a malformed list makes the whole
 * scene fail to load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiSlider.h"
#include "tests/support/DataFolder.h"
#include "tests/support/TestWorld.h"

namespace uitest {

class SlideTarget final : public engine::Component {
 public:
  std::vector<std::string> calls;
  // The cast to int keeps the recorded text short: 33.0f is logged as "Apply 33", not "Apply
  // 33.000000".
  void Apply(float v) { calls.push_back("Apply " + std::to_string(int(v))); }
  void Mark(int v) { calls.push_back("Mark " + std::to_string(v)); }
};

}  // namespace uitest

// Scene JSON names the component and its methods as plain strings, so both methods have to be
// registered here for the listeners to bind.
REFLECT_TYPE(uitest::SlideTarget, engine::Component) {
  REFLECT_METHOD(Apply);
  REFLECT_METHOD(Mark);
}

namespace {

class UiSliderDataTest : public testsupport::EngineTest {
 protected:
  // Reads the data member, so it relies on being called after the fixture has been constructed.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    config.dataFolder = data.Path();
    return config;
  }
  // Loads a scene whose slider (0..40, starting at 20) carries `changed`; true when accepted.
  bool LoadSlider(const std::string& changed) {
    // The listener text is spliced in unquoted, so it must be a JSON value by itself.
    data.Write("scenes/Page.json", R"({"objects": [
      {"name": "Page", "components": [{"type": "uitest.SlideTarget"}],
       "children": [{"name": "Slider", "components": [{"type": "UiSlider", "fields": {
         "minValue": 0, "maxValue": 40, "wholeNumbers": true, "value": 20,
         "changed": )" + changed + R"(}}]}]}]})");
    engine::Scenes::Load("Page", engine::LoadMode::Additive);
    Frames(1);
    return engine::Scenes::ByName("Page") != nullptr;
  }

  testsupport::DataFolder data{"ui-slider"};
};

TEST_F(UiSliderDataTest, ListenersGetTheNewValueOrTheirOwnArgument) {
  ASSERT_TRUE(LoadSlider(R"([
      {"target": {"ref": "Page"}, "component": "uitest.SlideTarget", "method": "Apply"},
      {"target": {"ref": "Page"}, "method": "Mark", "argument": 7}])"))
      << testing::PrintToString(log.Texts());
  auto* slider = engine::World::FindByPath("Page/Slider")->Get<engine::UiSlider>();
  auto* target = engine::World::FindByPath("Page")->Get<uitest::SlideTarget>();
  // The stored value is written while reading, before any listener is bound.
  EXPECT_TRUE(target->calls.empty());
  EXPECT_EQ(slider->Value(), 20.0f);
  // Apply has no argument in the JSON and receives the new value, 33; Mark keeps its stored 7
  // whatever the slider holds. Calls follow the order of the list.
  slider->SetValue(33.0f);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Apply 33", "Mark 7"}));
}

TEST_F(UiSliderDataTest, ABadListenerRefusesTheScene) {
  // In turn: an object where a list is expected, an entry without a method, a target that is not
  // in the scene, and an object given as the argument of an int method.
  const char* cases[] = {
      R"({"method": "Apply"})",
      R"([{"target": {"ref": "Page"}}])",
      R"([{"target": {"ref": "Nowhere"}, "method": "Apply"}])",
      R"([{"target": {"ref": "Page"}, "method": "Mark", "argument": {}}])",
  };
  for (const char* changed : cases) {
    SCOPED_TRACE(changed);
    // Clearing per case makes the count below cover this load alone, so a refusal must log exactly
    // one error.
    log.Clear();
    EXPECT_FALSE(LoadSlider(changed));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << testing::PrintToString(log.Texts());
  }
}

}  // namespace
