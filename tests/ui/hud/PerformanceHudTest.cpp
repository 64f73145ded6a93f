/*
 * Checks the performance overlay in both its forms: a document of labels built from a layout file,
 * and lines drawn directly each frame for load reports, room data and vibrations. The fixture
 * writes the content files, fixes the screen size and reads back either the document's labels or
 * the recorded drawing of the last repaint. Most label checks follow a setter or an event
 * directly, while checks of drawn lines need a frame in between. Memory figures, counters and time
 * are supplied by the tests, so the texts can be compared exactly. The overlay is a shared
 * instance, and several tests depend on how it is created, replaced and told of events.
 */
#include "ui/hud/PerformanceHud.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Memory.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderStats.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiRecorder.h"
#include "engine/ui/UiDocument.h"
#include "engine/ui/UiDocumentLayout.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "foundation/BuildBot/BuildMetadata.h"
#include "flow/SceneLoad.h"
#include "foundation/CheatManager.h"
#include "foundation/GCManager.h"
#include "presentation/CameraRenderScaled.h"
#include "tests/input/VibrationTestKit.h"

namespace {

using engine::Color;
using engine::GuiItem;
using engine::GuiItemKind;
using engine::SceneObject;
using States = PerformanceHud::DisplayStates;

// The colours the overlay is expected to use, compared with EXPECT_EQ, so they must keep the same
// components as the overlay's own.
const Color Green{0.0f, 1.0f, 0.0f, 1.0f};
const Color Yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const Color Red{1.0f, 0.0f, 0.0f, 1.0f};

// The names are the keys by which the overlay and these tests find elements. Only heapGroup is
// declared as a group; it can be hidden apart from the labels.
constexpr const char* Layout = R"({"elements": [
  {"name": "revisionLabel"}, {"name": "sceneLabel"}, {"name": "cpuMemLabel"}, {"name": "resolutionLabel"},
  {"name": "fpsLabel"}, {"name": "profileLabel"}, {"name": "gcLabel"},
  {"name": "heapGroup", "kind": "group"}, {"name": "heapLabel"}]})";

// The overlay over the desktop platform (for its vibration mixer), with the content's layout
// and panel settings in the data folder, on a 1920 x 1080 screen.
class PerformanceHudTest : public vibrationtest::VibrationTest {
 protected:
  void SetUp() override {
    VibrationTest::SetUp();
    WriteResource("PerformanceHud.json", Layout);
    WriteResource("DebugPanelSettings.json", R"({"scale": 2})");
    engine::Screen::SetSize(1920, 1080);
    // No scaled camera resolution to begin with. The value is static, so TearDown clears it again,
    // together with the cheat multiplier that scales the overlay.
    CameraRenderScaled::Resolution = {};
  }

  void TearDown() override {
    CameraRenderScaled::Resolution = {};
    CheatManager::MultiplierChange = 0.0f;
    VibrationTest::TearDown();
  }

  void WriteResource(const std::string& name, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(engine::Engine::Config().dataFolder) / "resources" / name;
    // The resources folder may not exist yet; creating one that does is harmless.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  static PerformanceHud& Overlay() {
    // Init leaves an existing overlay in place, so a test may call this after the overlay was
    // made.
    PerformanceHud::Init();
    PerformanceHud* hud = PerformanceHud::Shared.Get();
    EXPECT_NE(hud, nullptr);
    return *hud;
  }

  static std::string Label(const PerformanceHud& hud, const char* name) {
    engine::UiDocument* document = hud.Document();
    engine::UiDocumentElement* label = document != nullptr ? document->Label(name) : nullptr;
    // A missing document or label yields a text no label should have, so the comparison fails with
    // a readable message instead of on a null pointer.
    return label != nullptr ? label->text : std::string("<no label>");
  }

  // The foreground texts of the last repaint (each line also draws a box and a black shadow).
  static std::vector<GuiItem> Lines() {
    std::vector<GuiItem> lines;
    // Items keep their drawing order, which lets the tests check the order of lines. They come
    // from the last repaint, so a change must be followed by a frame before it can appear here.
    for (const GuiItem& item : engine::GuiRecorder::LastRepaint().items) {
      if (item.kind == GuiItemKind::Label && !(item.colour == Color::Black())) lines.push_back(item);
    }
    return lines;
  }
  static std::vector<std::string> LineTexts() {
    std::vector<std::string> texts;
    for (const GuiItem& item : Lines()) texts.push_back(item.text);
    return texts;
  }
};

TEST_F(PerformanceHudTest, InitMakesOneHiddenOverlayKeptAcrossLoads) {
  PerformanceHud& hud = Overlay();
  PerformanceHud::Init();
  EXPECT_EQ(engine::World::FindAll<PerformanceHud>().size(), 1u);
  EXPECT_EQ(hud.Object().name, "PerformanceHud");
  EXPECT_EQ(hud.DisplayState(), States::Hidden);
  EXPECT_FALSE(hud.IsDrawing());
  EXPECT_EQ(hud.Object().Scene(), &engine::World::PersistentScene());

  // ReInit replaces the overlay while the old object still lives until the next frame. The old
  // one's destruction must then leave the shared reference alone, because it already points to the
  // new one.
  PerformanceHud::ReInit();
  PerformanceHud* fresh = PerformanceHud::Shared.Get();
  ASSERT_NE(fresh, nullptr) << "the new overlay does not wait for the old object to go";
  EXPECT_NE(fresh, &hud);
  Frames(1);
  EXPECT_EQ(PerformanceHud::Shared.Get(), fresh) << "the old overlay's destruction leaves the new one shared";
  EXPECT_EQ(engine::World::FindAll<PerformanceHud>().size(), 1u);
}

TEST_F(PerformanceHudTest, LeavingHiddenBuildsTheDocument) {
  engine::Memory::SetReservedBytesForTests(int64_t{3000} * 1024 * 1024);
  // The extra 1234 bytes make the used amount slightly less than 2500 MiB. Cut down that is 2,499;
  // rounding would give 2,500.
  engine::Memory::SetUnusedReservedBytesForTests(int64_t{500} * 1024 * 1024 + 1234);
  engine::Memory::SetHeapUsedBytesForTests(int64_t{1536} * 1024 * 1024);
  engine::Memory::SetHeapTotalBytesForTests(int64_t{2048} * 1024 * 1024);
  engine::Memory::SetSystemMemoryMbForTests(16384);
  GCManager::SetHeapUsageThreshold(1024.0);
  // Differs from the screen size, so the label must show both: the screen first, then the scaled
  // size in brackets.
  CameraRenderScaled::Resolution = {1280, 720};
  engine::Memory::SetMode(engine::CollectorMode::Disabled);

  PerformanceHud& hud = Overlay();
  hud.DisplayState(States::Minimal);
  ASSERT_NE(hud.Document(), nullptr);
  EXPECT_TRUE(hud.IsDrawing());
  EXPECT_TRUE(hud.Document()->IsShown());
  EXPECT_EQ(Label(hud, "revisionLabel"), "No Build Metadata");
  EXPECT_EQ(Label(hud, "cpuMemLabel"), "CPU Mem.: 2,499.00 / 3,000.00 / 16,384.00")
      << "used is reserved minus unused, cut down to whole MiB";
  EXPECT_EQ(Label(hud, "heapLabel"), "Heap: 1,536.00 / 2,048.00 / 1,024.00");
  EXPECT_EQ(Label(hud, "resolutionLabel"), "1920x1080 [1280x720]");
  EXPECT_EQ(Label(hud, "gcLabel"), "GC: Disabled");
  // The settings file asks for a scale of 2, but the overlay's own scale is 1 while the cheat
  // multiplier change is 0.
  EXPECT_FLOAT_EQ(hud.Document()->Scale(), 1.0f) << "the panel follows the overlay scale, not the copied setting";

  // No frame runs before the check, so the label must change through the notification itself.
  engine::Memory::SetMode(engine::CollectorMode::Enabled);
  EXPECT_EQ(Label(hud, "gcLabel"), "GC: Enabled") << "the overlay listens to mode changes";

  hud.IsHeapGroupEnabled(false);
  EXPECT_FALSE(hud.Document()->Element("heapGroup")->visible);
  // Would read 10.00 if the line were still updated; the old text shows that a hidden group is
  // skipped.
  engine::Memory::SetHeapUsedBytesForTests(int64_t{10} * 1024 * 1024);
  hud.UpdateMemory();
  EXPECT_EQ(Label(hud, "heapLabel"), "Heap: 1,536.00 / 2,048.00 / 1,024.00") << "a hidden heap line is not updated";

  hud.DisplayState(States::Hidden);
  EXPECT_TRUE(hud.Document()->Elements().empty()) << "the layout goes with the hidden state";
  EXPECT_FALSE(hud.IsDrawing());
  EXPECT_FALSE(hud.Document()->IsShown());
  // Leaving hidden loads the layout again with fresh labels. The resolution has not changed since
  // last time, so a remembered value would suppress the update and leave the new label without its
  // text.
  hud.DisplayState(States::Full);
  EXPECT_EQ(Label(hud, "resolutionLabel"), "1920x1080 [1280x720]") << "caches forgotten: everything is shown again";
  EXPECT_FALSE(hud.Document()->Element("heapGroup")->visible) << "the heap setting is applied to the new layout";
}

TEST_F(PerformanceHudTest, ProfileLineShowsTheRenderCountersOnlyWhileRecording) {
  engine::RenderStats::SetCounterForTests("SetPass Calls Count", 42);
  engine::RenderStats::SetCounterForTests("Triangles Count", 12345);
  PerformanceHud& hud = Overlay();
  hud.DisplayState(States::Full);
  engine::UiDocumentElement* profile = hud.Document()->Label("profileLabel");
  ASSERT_NE(profile, nullptr);
  EXPECT_FALSE(profile->visible);
  // The line is filled as soon as recording starts, without waiting for a frame.
  hud.EnableProfileRecording(true);
  EXPECT_TRUE(profile->visible);
  EXPECT_EQ(profile->text, "- SetPass Calls: 42, Triangles: 12345");
  hud.EnableProfileRecording(false);
  EXPECT_FALSE(profile->visible);
}

TEST_F(PerformanceHudTest, FrameRateColourByFramesInTheLastSecond) {
  struct Case {
    int frames;
    Color colour;
  };
  // The rows stand on both sides of each limit: 49 is red, 50 to 57 yellow, 58 and more green.
  const std::vector<Case> cases = {{49, Red}, {50, Yellow}, {57, Yellow}, {58, Green}, {60, Green}};
  PerformanceHud& hud = Overlay();
  hud.DisplayState(States::Minimal);
  EXPECT_EQ(hud.FramesColor(), (Color{0.5f, 0.5f, 0.5f, 1.0f})) << "grey until a second has been counted";
  Frames(1, 1.0);  // into the next whole second: the partial first one is counted and dropped
  for (const Case& row : cases) {
    SCOPED_TRACE(row.frames);
    // For 49 frames, 48 take no time and the 49th lasts 1 s. Only that one crosses into the next
    // second, so the count does not depend on how long real frames take.
    Frames(row.frames - 1, 0.0);
    Frames(1, 1.0);  // the frame that enters the next second is the last one counted
    EXPECT_EQ(hud.FramesLastSecond(), row.frames);
    EXPECT_EQ(Label(hud, "fpsLabel"), std::to_string(row.frames));
    EXPECT_EQ(hud.Document()->Label("fpsLabel")->color, row.colour);
  }
}

TEST_F(PerformanceHudTest, ScenesOtherThanTheActiveOneAreGreyed) {
  engine::Scenes::Register("Room_B", [](engine::Scene&) {});
  engine::Scenes::Register("Room_C", [](engine::Scene&) {});
  engine::Scenes::Load("Room_B", engine::LoadMode::Single);
  // The load is given a frame to take effect before the second scene is added beside it.
  Frames(1);
  engine::Scenes::Load("Room_C", engine::LoadMode::Additive);
  Frames(1);
  PerformanceHud& hud = Overlay();
  hud.DisplayState(States::Minimal);
  EXPECT_EQ(Label(hud, "sceneLabel"), "Room_B + <color=#808080>Room_C</color>");

  // Making Room_C active moves the grey to Room_B but keeps the order of the names. The label
  // follows the change at once, as it does the unload below.
  engine::Scenes::SetActive(*engine::Scenes::ByName("Room_C"));
  EXPECT_EQ(Label(hud, "sceneLabel"), "<color=#808080>Room_B</color> + Room_C");
  engine::Scenes::UnloadNow("Room_B");
  EXPECT_EQ(Label(hud, "sceneLabel"), "Room_C");
}

class LoadReportTest : public PerformanceHudTest {
 protected:
  void SetUp() override {
    PerformanceHudTest::SetUp();
    runner = &SceneObject::Create("Runner").AddComponent<engine::UiDocument>();
    for (const char* name : {"Room_1", "Room_2", "Room_3"}) engine::Scenes::Register(name, [](engine::Scene&) {});
  }

  // A load whose fetch is held for `heldFrames` quarter seconds; everything after it takes no
  // time, so the total is the hold.
  std::shared_ptr<SceneLoad> Start(const std::string& scene) {
    auto load = std::make_shared<SceneLoad>(*runner, scene);
    // Raised before Begin, so the overlay can attach its report to the load before the first phase
    // runs.
    GameManager::SceneTransitionBegan.Raise(*load);
    load->Begin();
    return load;
  }
  void Finish(SceneLoad& load, int heldFrames) {
    // Neither fetch nor activation is allowed yet, so this time counts as blocked fetch: 12 frames
    // make 12 x 0.25 = 3.00 s.
    Frames(heldFrames, 0.25);
    load.IsFetchAllowed = true;
    load.IsActivationAllowed = true;
    // Frames of zero length let the remaining phases finish without adding to the total; 20 is a
    // limit against a load that never ends.
    for (int i = 0; i < 20 && !load.IsFinished; ++i) Frames(1, 0.0);
    // ASSERT needs a function returning void and leaves only this helper when it fails; the
    // calling test goes on.
    ASSERT_TRUE(load.IsFinished);
  }

  engine::Component* runner = nullptr;
};

TEST_F(LoadReportTest, ReportColourFollowsTheTotal) {
  struct Case {
    int heldFrames;
    std::string content;
    Color colour;
  };
  // 3.00 s is still white, 3.50 s yellow and 3.75 s red. In quarter-second steps these totals are
  // exact, with no rounding in the text.
  const std::vector<Case> cases = {
      {12, "Room_1:    FetchBlocked: 3.00s    Total: 3.00s", Color::White()},
      {14, "Room_1:    FetchBlocked: 3.50s    Total: 3.50s", Yellow},
      {15, "Room_1:    FetchBlocked: 3.75s    Total: 3.75s", Red},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.heldFrames);
    // A new overlay starts without reports, so each row finds exactly one.
    PerformanceHud::ReInit();
    PerformanceHud& hud = *PerformanceHud::Shared;
    auto load = Start("Room_1");
    ASSERT_EQ(hud.LoadReports().size(), 1u);
    EXPECT_EQ(hud.LoadReports().back()->Content, "Room_1:    ") << "written at the start, before any phase ended";
    Finish(*load, row.heldFrames);
    EXPECT_EQ(hud.LoadReports().back()->Content, row.content);
    EXPECT_EQ(hud.LoadReports().back()->Color, row.colour);
  }
}

TEST_F(LoadReportTest, AThirdLoadPushesOutTheOldestReport) {
  PerformanceHud& hud = Overlay();
  hud.DisplayState(States::Full);
  auto first = Start("Room_1");
  Finish(*first, 4);
  auto second = Start("Room_2");
  Finish(*second, 8);
  auto third = Start("Room_3");
  // Two reports are kept. Room_3 took its place when its load began, not when it finished, and
  // Room_1 was dropped then.
  ASSERT_EQ(hud.LoadReports().size(), 2u);
  EXPECT_EQ(hud.LoadReports()[0]->Content, "Room_2:    FetchBlocked: 2.00s    Total: 2.00s");
  EXPECT_EQ(hud.LoadReports()[1]->Content, "Room_3:    ");
  // The frames run in here also repaint the overlay, so the lines read next already hold the
  // finished text.
  Finish(*third, 2);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"N/A", "Room_2:    FetchBlocked: 2.00s    Total: 2.00s",
                                                   "Room_3:    FetchBlocked: 0.50s    Total: 0.50s"}))
      << "no game manager: no saturation or map zone";
}

TEST_F(LoadReportTest, ALoadWhoseReportWasPushedOutChangesNoShownReport) {
  PerformanceHud& hud = Overlay();
  auto first = Start("Room_1");
  auto second = Start("Room_2");
  auto third = Start("Room_3");
  ASSERT_EQ(hud.LoadReports().size(), 2u);
  // The first load still ends its phases and reports them, although its entry is gone. Writing
  // them by position would change Room_2's line, which now stands first; the two other loads are
  // still held at their fetch.
  Finish(*first, 4);
  EXPECT_EQ(hud.LoadReports()[0]->Content, "Room_2:    ");
  EXPECT_EQ(hud.LoadReports()[1]->Content, "Room_3:    ");
}

TEST_F(PerformanceHudTest, LeftColumnOnlyInTheFullState) {
  SceneObject& managerObject = SceneObject::Create("_GameManager");
  GameManager& manager = managerObject.AddComponent<GameManager>();
  PerformanceHud& hud = Overlay();
  hud.DisplayState(States::Minimal);
  Frames(1);
  EXPECT_TRUE(hud.IsDrawing());
  EXPECT_TRUE(Lines().empty()) << "the minimal state shows the document only";

  hud.DisplayState(States::Full);
  Frames(1);
  const std::vector<GuiItem> lines = Lines();
  ASSERT_EQ(LineTexts(), (std::vector<std::string>{"N/A", "MapZone: NONE"}));
  // Heap group shown: the column starts above four reserved lines, so its first line is the 5th.
  EXPECT_FLOAT_EQ(lines[0].rect.y, 1080.0f - 24.0f * 5.0f - 5.0f);
  EXPECT_FLOAT_EQ(lines[0].rect.x, 5.0f);
  EXPECT_FLOAT_EQ(lines[0].rect.width, 1915.0f);
  EXPECT_FLOAT_EQ(lines[1].rect.y, 1080.0f - 24.0f * 6.0f - 5.0f);

  // Hiding the heap group frees one reserved line, so the column moves down by 24 to 979.
  hud.IsHeapGroupEnabled(false);
  Frames(1);
  EXPECT_FLOAT_EQ(Lines()[0].rect.y, 1080.0f - 24.0f * 4.0f - 5.0f);

  SceneManager& room = SceneObject::Create("_SceneManager").AddComponent<SceneManager>();
  room.saturation = 0.5f;
  // With the platform's changes ignored, the adjusted saturation equals the room's own 0.5.
  room.ignorePlatformSaturationModifiers = true;
  manager.sm = engine::Ref<SceneManager>(&room);
  Frames(1);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"N/A", "Saturation: 0.5, Adjusted: 0.5", "MapZone: NONE"}));
}

TEST_F(PerformanceHudTest, LineHeightFollowsTheOverlayScaleRoundedHalfToEven) {
  struct Case {
    float multiplierChange;
    float lineHeight;
  };
  // 24 x 1.0625 = 25.5 and 24 x 0.9375 = 22.5: halves go to the even neighbour.
  const std::vector<Case> cases = {{0.0625f, 26.0f}, {-0.0625f, 22.0f}, {0.125f, 27.0f}};
  PerformanceHud& hud = Overlay();
  hud.DisplayState(States::Full);
  for (const Case& row : cases) {
    SCOPED_TRACE(row.multiplierChange);
    CheatManager::MultiplierChange = row.multiplierChange;
    Frames(1);
    const std::vector<GuiItem> lines = Lines();
    ASSERT_FALSE(lines.empty());
    // Padding scales too but is not rounded: the first row has 5.3125, which puts its line at 1080
    // - 130 - 5.3125 = 944.6875.
    const float padding = (1.0f + row.multiplierChange) * 5.0f;
    EXPECT_FLOAT_EQ(lines[0].rect.height, row.lineHeight);
    EXPECT_FLOAT_EQ(lines[0].rect.y, 1080.0f - row.lineHeight * 5.0f - padding);
  }
}

TEST_F(PerformanceHudTest, VibrationsAloneWhileHidden) {
  GamepadVibration* buzz = Constant("Buzz", 0.5f, 0.5f, 1.0f);
  GamepadVibration* thud = Constant("Thud", 1.0f, 1.0f, 10.0f);
  PerformanceHud& hud = Overlay();
  PerformanceHud::ShowVibration(true);
  EXPECT_TRUE(hud.IsDrawing()) << "vibrations alone turn drawing on";
  // The document belongs to the display state, which is still hidden; vibration lines are drawn
  // without it.
  EXPECT_EQ(hud.Document(), nullptr) << "but build no document";

  auto first = VibrationManager::PlayVibrationClipOneShot(DataOf(buzz));
  auto second = VibrationManager::PlayVibrationClipOneShot(DataOf(thud));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  Frames(1, 0.1);
  // The running names are kept now, because the finished line is expected to be this same text
  // with a word added.
  const std::string buzzName = first->ToString();
  const std::string thudName = second->ToString();
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{thudName, buzzName})) << "newest first, and nothing else";
  const std::vector<GuiItem> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[0].rect.y, 1080.0f - 24.0f * 2.0f - 5.0f) << "right lines start at the second line";
  // Measured with the style of the overlay's labels, since the line is placed from the right edge
  // by its own text width.
  const float width = engine::Gui::Measure(thudName, CheatManager::LabelStyle()).x;
  EXPECT_FLOAT_EQ(lines[0].rect.x, 1920.0f - width - 5.0f);
  EXPECT_FLOAT_EQ(lines[0].rect.width, width + 10.0f);

  first->Stop();
  // Starts five frames of 1 s each after the stop. The line is still there after the fourth and
  // gone after the fifth, while the other vibration stays listed throughout.
  Frames(1, 1.0);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{thudName, buzzName + " finished"}));
  Frames(3, 1.0);
  EXPECT_EQ(LineTexts().back(), buzzName + " finished") << "kept 5 s of game time after it stopped";
  Frames(1, 1.0);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{thudName})) << "gone once its 5 s ran out";

  PerformanceHud::ShowVibration(false);
  EXPECT_FALSE(hud.IsDrawing());
}

TEST_F(PerformanceHudTest, RevisionLabelFromTheEmbeddedBuildInformation) {
  const std::string streaming = engine::Files::Combine(PersistentFolder(), "StreamingAssets");
  ASSERT_TRUE(engine::Files::CreateFolder(streaming).Ok());
  engine::App::SetStreamingFolder(streaming);
  // Written before the overlay leaves the hidden state, because the label is filled when the
  // document is built.
  std::ofstream(engine::Files::Combine(streaming, "BuildMetadata.json")) << R"({"revision": "4711", "machineName": "builder-7"})";
  // The metadata is remembered once read, so it is forgotten here for the new file to be picked
  // up, and again at the end; otherwise a later test would see this revision instead of "No Build
  // Metadata".
  Tolvane::BuildBot::BuildMetadata::ResetForTests();
  PerformanceHud& hud = Overlay();
  hud.DisplayState(States::Full);
  EXPECT_EQ(Label(hud, "revisionLabel"), "r4711 - builder-7");
  Tolvane::BuildBot::BuildMetadata::ResetForTests();
}

}  // namespace
