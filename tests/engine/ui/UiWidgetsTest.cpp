/*
 * Exercises the UI widgets through their public calls: sliders, buttons, event triggers, the
 * recycling list, the scroll view and UI documents. Tests that bind listeners by name aim them at
 * a reflected target which appends a line per call, so a single comparison checks which methods
 * ran, with what argument and in what order. Refused input is checked through both the returned
 * value and the number or text of log entries. The document resource tests use their own fixture,
 * since they need a data folder on disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/ui/UiButton.h"
#include "engine/scene/Assets.h"
#include "engine/ui/UiDocument.h"
#include "engine/ui/UiDocumentLayout.h"
#include "engine/ui/UiPanelSettings.h"
#include "engine/ui/UiEventTrigger.h"
#include "engine/ui/UiRecyclingList.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSlider.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/support/DataFolder.h"
#include "tests/support/TestWorld.h"

namespace uitest {

// A menu target with registered methods, bound by name from UiEvent listeners.
class MenuTarget final : public engine::Component {
 public:
  std::vector<std::string> calls;
  void Open() { calls.push_back("Open"); }
  void SetFlag(bool v) { calls.push_back(std::string("SetFlag ") + (v ? "true" : "false")); }
  void SetCount(int v) { calls.push_back("SetCount " + std::to_string(v)); }
  // std::to_string prints six decimals for a float, which is why the expected texts read
  // "0.500000" and "0.250000".
  void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v)); }
  void SetTitle(std::string_view v) { calls.push_back("SetTitle " + std::string(v)); }
  // Accepts a null object and records it as "null", so a listener that loses its argument shows up
  // as a wrong text and not as a crash.
  void Focus(engine::SceneObject* o) { calls.push_back("Focus " + (o != nullptr ? o->name : std::string("null"))); }
};

}  // namespace uitest

// Listeners find these methods by their string names, so a method left out here would behave like
// NoSuchMethod in the tests below.
REFLECT_TYPE(uitest::MenuTarget, engine::Component) {
  REFLECT_METHOD(Open);
  REFLECT_METHOD(SetFlag);
  REFLECT_METHOD(SetCount);
  REFLECT_METHOD(SetVolume);
  REFLECT_METHOD(SetTitle);
  REFLECT_METHOD(Focus);
}

namespace {

using engine::SceneObject;
using engine::UiListenerMode;
using engine::UiPersistentListener;
using engine::Vec2;
using engine::Variant;

class UiWidgetsTest : public testsupport::EngineTest {};

// Four writes must give just two notifications. SetValueQuiet(7) really stores the value, which
// the next line proves: SetValue(7) finds nothing to change and stays silent. 42 is limited to 10
// before listeners hear it, so they get the stored value and not the requested one.
TEST_F(UiWidgetsTest, SliderSetValueNotifiesAndQuietDoesNot) {
  SceneObject& o = SceneObject::Create("Slider");
  auto& slider = o.AddComponent<engine::UiSlider>();
  slider.minValue = 0.0f;
  slider.maxValue = 10.0f;
  slider.wholeNumbers = true;
  std::vector<float> heard;
  slider.changed.AddListener([&](float v) { heard.push_back(v); });

  slider.SetValue(3.4f);       // rounds to 3, raises
  slider.SetValueQuiet(7.0f);  // stores, silent
  slider.SetValue(7.0f);       // unchanged: silent
  slider.SetValue(42.0f);      // clamps to 10, raises
  EXPECT_EQ(heard, (std::vector<float>{3.0f, 10.0f}));
  EXPECT_EQ(slider.Value(), 10.0f);
  // (10 - 0) / (10 - 0) = 1, the upper end of the range.
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
}

// One row per argument mode. The name becomes part of the test's name, and expected is the single
// line the target must record.
struct ListenerCase {
  const char* name;
  const char* method;
  UiListenerMode mode;
  Variant argument;
  const char* expected;
};

// Combines the engine fixture with GoogleTest's parameter interface, so each row runs as a
// separate test with its own set-up.
class UiEventListenerTest : public UiWidgetsTest, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(UiEventListenerTest, PersistentListenerCallsRegisteredMethodByName) {
  const ListenerCase& c = GetParam();
  SceneObject& target = SceneObject::Create("Target");
  auto& menu = target.AddComponent<uitest::MenuTarget>();
  SceneObject& b = SceneObject::Create("Button");
  auto& button = b.AddComponent<engine::UiButton>();
  UiPersistentListener l;
  // A listener stores the object, the component type and the method name; the press below has to
  // resolve them to the menu component. The mode tells which kind of value the argument carries
  // and must suit the method's parameter.
  l.target = &target;
  l.componentType = "uitest.MenuTarget";
  l.methodName = c.method;
  l.mode = c.mode;
  l.argument = c.argument;
  button.onClick.AddPersistentListener(l);
  button.Press();
  // Comparing the whole vector also catches a method that is called twice.
  EXPECT_EQ(menu.calls, (std::vector<std::string>{c.expected}));
  EXPECT_EQ(button.onClick.PersistentMethodName(0), c.method);
}

// The lambda names the instances from the rows. GoogleTest requires such names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UiEventListenerTest,
    ::testing::Values(ListenerCase{"Void", "Open", UiListenerMode::Void, Variant(), "Open"},
                      ListenerCase{"Bool", "SetFlag", UiListenerMode::Bool, Variant(true), "SetFlag true"},
                      ListenerCase{"Int", "SetCount", UiListenerMode::Int, Variant(7), "SetCount 7"},
                      ListenerCase{"Float", "SetVolume", UiListenerMode::Float, Variant(0.5f), "SetVolume 0.500000"},
                      ListenerCase{"String", "SetTitle", UiListenerMode::String, Variant("Options"), "SetTitle Options"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiWidgetsTest, ObjectArgumentAndDynamicArgument) {
  SceneObject& target = SceneObject::Create("Target");
  auto& menu = target.AddComponent<uitest::MenuTarget>();
  SceneObject& other = SceneObject::Create("Panel");
  auto& slider = SceneObject::Create("Slider").AddComponent<engine::UiSlider>();
  slider.maxValue = 1.0f;
  // Object mode passes the stored reference and ignores the slider's value, so a float event can
  // call a method that takes an object.
  UiPersistentListener focus{&target, "uitest.MenuTarget", "Focus", UiListenerMode::Object,
                             Variant(engine::Ref<SceneObject>(&other)), true};
  // EventDefined forwards the event's own value, here 0.25, and leaves the stored argument empty.
  // The component type is empty too, so the method has to be found on the target by its name
  // alone.
  UiPersistentListener volume{&target, "", "SetVolume", UiListenerMode::EventDefined, Variant(), true};
  slider.changed.AddPersistentListener(focus);
  slider.changed.AddPersistentListener(volume);
  slider.SetValue(0.25f);
  // Persistent listeners run in the order they were added.
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"Focus Panel", "SetVolume 0.250000"}));
}

TEST_F(UiWidgetsTest, UnknownMethodWarnsAndOthersStillRun) {
  SceneObject& target = SceneObject::Create("Target");
  auto& menu = target.AddComponent<uitest::MenuTarget>();
  engine::UiEvent event;
  // The first listener names a method that is not registered; the second passes a string to a
  // method that takes an int. Both are skipped with one warning, which gives the count of 2 below.
  // The valid one comes last so that the test proves the failures do not end the loop.
  event.AddPersistentListener({&target, "uitest.MenuTarget", "NoSuchMethod", UiListenerMode::Void, Variant(), true});
  event.AddPersistentListener({&target, "uitest.MenuTarget", "SetCount", UiListenerMode::String, Variant("x"), true});
  event.AddPersistentListener({&target, "uitest.MenuTarget", "Open", UiListenerMode::Void, Variant(), true});
  int runtime = 0;
  // A listener added in code must still run after the failing persistent ones.
  event.AddListener([&] { ++runtime; });
  event.Invoke();
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"Open"}));
  EXPECT_EQ(runtime, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(UiWidgetsTest, EventTriggerCancelEntryAndMissingList) {
  SceneObject& target = SceneObject::Create("Target");
  auto& menu = target.AddComponent<uitest::MenuTarget>();
  auto& trigger = SceneObject::Create("Row").AddComponent<engine::UiEventTrigger>();
  // Until EnsureEntries is called the list is null, which is different from empty. The queries
  // must cope with that: no cancel entry is reported and RunCancel returns 0.
  EXPECT_EQ(trigger.Entries(), nullptr);
  EXPECT_FALSE(trigger.HasCancelEntry());
  EXPECT_EQ(trigger.RunCancel(), 0);
  trigger.EnsureEntries();
  ASSERT_NE(trigger.Entries(), nullptr);
  EXPECT_TRUE(trigger.Entries()->empty());
  // submit is finished with before AddEntry is called again, so the test does not depend on the
  // reference surviving growth of the list.
  auto& submit = trigger.AddEntry(engine::UiTriggerType::Submit);
  submit.callback.AddPersistentListener({&target, "uitest.MenuTarget", "Open", UiListenerMode::Void, Variant(), true});
  EXPECT_FALSE(trigger.HasCancelEntry());
  auto& cancel = trigger.AddEntry(engine::UiTriggerType::Cancel);
  cancel.callback.AddPersistentListener({&target, "uitest.MenuTarget", "SetCount", UiListenerMode::Int, Variant(2), true});
  EXPECT_TRUE(trigger.HasCancelEntry());
  // Returns the number of entries run. Only the Cancel entry counts, so the Submit listener stays
  // silent and "Open" is missing from the calls.
  EXPECT_EQ(trigger.RunCancel(), 1);
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"SetCount 2"}));
}

// Twenty items of 50 px in a 200 px viewport: content 1000, scroll range 800.
class Items final : public engine::IUiRecyclingDataSource {
 public:
  int ItemCount() override { return 20; }
  // Renames the reused cell after the item it shows, so the tests can tell from the name which
  // item a cell holds.
  void FillCell(SceneObject& cell, int index) override { cell.name = "Item " + std::to_string(index); }
};

// Pins down that the two widgets count in opposite directions: 0 is the top of the recycling list,
// while 1 is the top of the scroll view. In both, the content's y grows as the view moves down,
// from 0 at the top to 800 at the bottom.
TEST_F(UiWidgetsTest, RecyclingListZeroIsTopScrollViewOneIsTop) {
  SceneObject& canvas = uitest::MakeCanvas();
  SceneObject& listObject = uitest::MakeRect(canvas, "List", Vec2(), Vec2(300, 200));
  // Starts with no height; ContentSize is worked out from the data source as 20 items * 50 = 1000.
  SceneObject& content = uitest::MakeRect(listObject, "Content", Vec2(), Vec2(300, 0));
  auto& list = listObject.AddComponent<engine::UiRecyclingList>();
  list.content = content.Get<engine::UiRect>();
  list.cellSize = 50.0f;
  Items items;
  // Cell size, content and data source are all in place before Init, which fills the first cells.
  list.SetDataSource(&items);
  list.Init();
  EXPECT_EQ(list.ContentSize(), 1000.0f);
  EXPECT_EQ(list.NormalizedPosition(), 0.0f);
  ASSERT_NE(list.CellForItem(0), nullptr);
  EXPECT_EQ(list.CellForItem(0)->name, "Item 0");
  EXPECT_EQ(list.CellForItem(5), nullptr);  // 5 cells show items 0..4
  list.SetNormalizedPosition(1.0f);          // bottom: offset 800, first item 16
  // 800 / 50 = 16, so items 16 to 19 fill the 200 px viewport and item 0 no longer has a cell.
  EXPECT_EQ(list.CellForItem(0), nullptr);
  ASSERT_NE(list.CellForItem(19), nullptr);
  EXPECT_EQ(list.CellForItem(16)->name, "Item 16");
  EXPECT_EQ(content.Get<engine::UiRect>()->anchoredPosition.y, 800.0f);

  // The same content in a scroll view: 1 is the top, 0 the bottom.
  SceneObject& viewObject = uitest::MakeRect(canvas, "View", Vec2(), Vec2(300, 200));
  // Here the height is set by hand to the same 1000, which gives the same scroll range: 1000 - 200
  // = 800.
  SceneObject& viewContent = uitest::MakeRect(viewObject, "ViewContent", Vec2(), Vec2(300, 1000));
  auto& view = viewObject.AddComponent<engine::UiScrollView>();
  view.content = viewContent.Get<engine::UiRect>();
  view.ScrollToTop();
  EXPECT_EQ(view.VerticalNormalizedPosition(), 1.0f);
  EXPECT_EQ(viewContent.Get<engine::UiRect>()->anchoredPosition.y, 0.0f);
  view.SetVerticalNormalizedPosition(0.0f);
  EXPECT_EQ(viewContent.Get<engine::UiRect>()->anchoredPosition.y, 800.0f);
  EXPECT_EQ(view.ViewportHeight(), 200.0f);
  EXPECT_EQ(view.ContentHeight(), 1000.0f);
}

TEST_F(UiWidgetsTest, DocumentLoadsNamedLabelsAndCopiesPanelScale) {
  auto& doc = SceneObject::Create("Hud").AddComponent<engine::UiDocument>();
  engine::UiPanelSettings settings;
  settings.scale = 2.0f;
  doc.CopyPanelSettings(&settings);
  settings.scale = 3.0f;  // the document keeps its copy
  EXPECT_EQ(doc.Scale(), 2.0f);
  ASSERT_TRUE(doc.LoadLayoutJson(
      R"({"elements":[{"name":"fpsLabel","text":"60"},{"name":"heapGroup","kind":"group","visible":false}]})"));
  ASSERT_NE(doc.Label("fpsLabel"), nullptr);
  EXPECT_EQ(doc.Label("fpsLabel")->text, "60");
  // Label returns null for an element of another kind, while Element finds it whatever its kind.
  EXPECT_EQ(doc.Label("heapGroup"), nullptr);  // a group, not a label
  ASSERT_NE(doc.Element("heapGroup"), nullptr);
  EXPECT_FALSE(doc.Element("heapGroup")->visible);
  // Valid JSON of the wrong shape: elements is a number, not a list. This refusal accounts for the
  // one error counted below.
  EXPECT_FALSE(doc.LoadLayoutJson("{\"elements\": 3}"));
  EXPECT_NE(doc.Label("fpsLabel"), nullptr);  // a bad layout changes nothing
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  doc.Hide();
  EXPECT_FALSE(doc.IsShown());
  doc.Show();
  EXPECT_TRUE(doc.IsShown());
}

// Overlays name their layout and panel settings as resources of the data folder.
class UiDocumentResourceTest : public testsupport::EngineTest {
 protected:
  // The folder has to be in the configuration before the engine starts, since resources are looked
  // up beneath it.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    config.dataFolder = data.Path();
    return config;
  }
  testsupport::DataFolder data{"ui-document"};
};

TEST_F(UiDocumentResourceTest, LayoutsAndPanelSettingsLoadAsResources) {
  // Written under resources/ with a .json ending, yet requested below by the bare name "Overlay".
  data.Write("resources/Overlay.json", R"({"elements":[{"name":"fpsLabel","text":"60"},{"name":"g","kind":"group"}]})");
  data.Write("resources/Panel.json", R"({"scale": 1.5})");
  data.Write("resources/Broken.json", R"({"elements": [{"kind": "label"}]})");

  const auto* layout = engine::Assets::Resource<engine::UiDocumentLayout>("Overlay");
  ASSERT_NE(layout, nullptr);
  // Asserted, not just expected, because the lines below index the first two elements.
  ASSERT_EQ(layout->elements.size(), 2u);
  EXPECT_EQ(layout->elements[0].text, "60");
  EXPECT_EQ(layout->elements[1].kind, engine::UiElementKind::Group);
  const auto* panel = engine::Assets::Resource<engine::UiPanelSettings>("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->scale, 1.5f);

  // The label in Broken.json has no name. The whole layout is refused and null returned, so no
  // partly read layout gets out.
  EXPECT_EQ(engine::Assets::Resource<engine::UiDocumentLayout>("Broken"), nullptr);
  EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << "a layout without names is refused, with an error";
  EXPECT_EQ(engine::Assets::Resource<engine::UiDocumentLayout>("Missing"), nullptr);
  // Drops the errors logged so far, so the text looked for below can only come from FromJson.
  log.Clear();
  // The largest double is about 1.8e308, so 1e400 already fails while the JSON is being parsed.
  EXPECT_EQ(engine::UiDocumentLayout::FromJson(R"({"elements": [], "scale": 1e400})"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UiDocumentLayout: the layout is not JSON: "
                                                "[json.exception.out_of_range.406] number overflow parsing '1e400'"))
      << "a number beyond double range refuses the layout with the reason";
}

}  // namespace
