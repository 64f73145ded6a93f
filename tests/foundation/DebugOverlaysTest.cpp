/*
 * Checks the on-screen read-outs and several small developer components by what they draw, write
 * or log. Drawing is read back from GuiRecorder's last repaint, so a frame has to pass between a
 * change and its check. The overlay fixture sets up CoreLoop and Platform, then Start builds the
 * GameManager object the overlay reads from. The other tests create their component on an object
 * of its own; CodeProfiler's sections are static calls and need no object.
 */
#include "foundation/CodeProfiler.h"
#include "foundation/OnScreenDebugInfo.h"
#include "foundation/SaveSlotOverrides.h"
#include "foundation/SetBlurDepth.h"
#include "foundation/SetVersionNumber.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/TextData.h"
#include "engine/ui/GuiRecorder.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "foundation/CoreLoop.h"
#include "input/InputHandler.h"
#include "persistence/DesktopPlatform.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "persistence/Stores/SaveSlotFormat.h"
#include "tests/support/TestWorld.h"

namespace {

// Returns the texts in drawing order, which the tests below rely on when they pick a label by
// index.
std::vector<std::string> RecordedTexts(engine::GuiItemKind kind) {
  std::vector<std::string> texts;
  for (const engine::GuiItem& item : engine::GuiRecorder::LastRepaint().items) {
    if (item.kind == kind) texts.push_back(item.text);
  }
  return texts;
}

// The game manager's object with its input handler and the overlay, started.
class OnScreenDebugInfoTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CoreLoop::Init();
    Platform::Init();
    ASSERT_NE(Platform::Current(), nullptr);
    engine::Prefs::SetString("lastSystemVersion_InputHandler", "1.5.12620");
  }

  // Everything the overlay reads is set before the first frame: the player data, the input handler
  // and the five switches. The components share one object. The frame at the end starts them and
  // draws once.
  OnScreenDebugInfo& Start(bool fps, bool info, bool input, bool loading, bool tfr) {
    engine::SceneObject& object = engine::SceneObject::Create("GameManager");
    gm = &object.AddComponent<GameManager>();
    gm->playerData = std::make_shared<PlayerData>();
    gm->inputHandler = engine::Ref<InputHandler>(&object.AddComponent<InputHandler>());
    overlay = &object.AddComponent<OnScreenDebugInfo>();
    overlay->showFPS = fps;
    overlay->showInfo = info;
    overlay->showInput = input;
    overlay->showLoadingTime = loading;
    overlay->showTFR = tfr;
    Frames(1);
    return *overlay;
  }

  GameManager* gm = nullptr;
  OnScreenDebugInfo* overlay = nullptr;
};

// showInfo governs the whole overlay: with it off, the other four switches draw nothing, even
// after 40 frames. ShowGameInfo turns it on while running.
TEST_F(OnScreenDebugInfoTest, NothingIsDrawnWithoutTheInformationReadOut) {
  Start(true, false, true, true, true);
  Frames(40);
  EXPECT_TRUE(engine::GuiRecorder::LastRepaint().items.empty());

  overlay->ShowGameInfo();
  Frames(1);
  EXPECT_EQ(RecordedTexts(engine::GuiItemKind::Label).size(), 5u) << "all five read-outs once the switch is on";
}

TEST_F(OnScreenDebugInfoTest, ReadOutsShowTheirTexts) {
  // A target of 60 differs from the measured 50 on purpose, so the FPS and TFR labels cannot be
  // mistaken for each other.
  engine::Time::SetTargetFrameRate(60);
  Start(true, true, true, true, true);
  Frames(40);  // past the first frame-rate reading at 0.1 s
  const std::vector<std::string> labels = RecordedTexts(engine::GuiItemKind::Label);
  ASSERT_EQ(labels.size(), 5u);
  // The figure is 1 / 0.02 = 50, from the length of the simulated frames.
  EXPECT_EQ(labels[0], "FPS :50") << "frames of 0.02 s";
  EXPECT_NE(labels[1].find("\r\n1.5.12620 "), std::string::npos) << labels[1];
  EXPECT_EQ(labels[2],
            "Move Vector: 0, 0\nMove Pressed: False\nMove Raw L: 0 R: 0\nInputX: 0\nAny Key Down: False");
  // No load has been timed yet, and a whole number is printed without decimals.
  EXPECT_EQ(labels[3], "0s");
  EXPECT_EQ(labels[4], "TFR: 60");

  for (const engine::GuiItem& item : engine::GuiRecorder::LastRepaint().items) EXPECT_EQ(item.depth, 2);
  const engine::GuiItem& fps = engine::GuiRecorder::LastRepaint().items[0];
  EXPECT_EQ(fps.rect.x, 7.0f);
  EXPECT_EQ(fps.rect.width, 100.0f);
}

// At time scale 0 the first label shows a word instead of a rate. The scale is set before Start so
// that the first frame is already stopped.
TEST_F(OnScreenDebugInfoTest, StoppedTimeReadsPause) {
  engine::Time::SetTimeScale(0.0f);
  Start(true, true, false, false, false);
  Frames(1);
  EXPECT_EQ(RecordedTexts(engine::GuiItemKind::Label).front(), "Pause");
  engine::Time::SetTimeScale(1.0f);
}

// The time starts at UnloadingLevel and ends when the active scene changes: 1.2345 + 3 * 0.02 =
// 1.2945. The last frame only redraws; counted in, it would give 1.3145 and the label 1.31s.
TEST_F(OnScreenDebugInfoTest, LoadingTimeRunsFromTheUnloadToTheNewScene) {
  Start(false, true, false, true, false);
  gm->UnloadingLevel.Raise();
  Clock().AdvanceReal(1.2345);
  Frames(3);  // three more frames of 0.02 s
  engine::World::SetActiveScene(engine::World::AddScene("Room_B", 1));
  Frames(1);
  const std::vector<std::string> labels = RecordedTexts(engine::GuiItemKind::Label);
  // With FPS, input and TFR off, the information is label 0 and the loading time label 1.
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[1], "1.29s") << "1.2945 s rounded to two decimals";
  EXPECT_NE(labels[0].find("Room_B"), std::string::npos) << "the information is read again: " << labels[0];
}

// Two seconds pass between the two events, so a handler still attached would leave a time other
// than 0 in one of the fields.
TEST_F(OnScreenDebugInfoTest, DisabledOverlayStopsListening) {
  Start(false, true, false, true, false);
  overlay->SetEnabled(false);
  gm->UnloadingLevel.Raise();
  Clock().AdvanceReal(2.0);
  engine::World::SetActiveScene(engine::World::AddScene("Room_B", 1));
  EXPECT_EQ(overlay->loadTime, 0.0f);
  EXPECT_EQ(overlay->unloadTime, 0.0f);
}

class DeveloperToolsTest : public testsupport::EngineTest {};

TEST_F(DeveloperToolsTest, SaveSlotOverridesRewriteOnlyTheSlotsGiven) {
  CoreLoop::Init();
  Platform::Init();
  auto* platform = dynamic_cast<DesktopPlatform*>(Platform::Current());
  ASSERT_NE(platform, nullptr);
  const std::string json = R"({"playerData":{"geo":123}})";
  auto text = std::make_shared<engine::TextData>("Slot3.json", std::vector<uint8_t>(json.begin(), json.end()));

  engine::SceneObject& object = engine::SceneObject::Create("Overrides");
  // Inactive while the file is assigned, because the component writes its slots on activation and
  // would otherwise find no override.
  object.SetActive(false);
  SaveSlotOverrides& overrides = object.AddComponent<SaveSlotOverrides>();
  // The array counts from 0 and the slots from 1, so index 2 is slot 3.
  overrides.overrideFiles[2] = text;
  object.SetActive(true);

  // Checked before any frame passes, so the file must be on disk when SetActive returns. The other
  // slots must not be created.
  for (int slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    const std::string path = platform->GetSaveSlotPath(slot, Platform::SaveSlotFileNameUsage::Primary);
    EXPECT_EQ(std::filesystem::exists(path), slot == 3);
  }
  Frames(2);
  bool read = false;
  // The answer arrives through a callback in a later frame. A failed assertion inside it leaves
  // only the lambda, before read is set, so the check after the frames also catches a callback
  // that did not run.
  platform->ReadSaveSlot(3, [&](std::optional<std::vector<uint8_t>> bytes) {
    ASSERT_TRUE(bytes.has_value());
    read = true;
    // Decoding the stored bytes must give back the same JSON that was supplied as plain text.
    const SaveSlotText decoded = SaveSlotFormat::DecodeText(*bytes, true);
    EXPECT_EQ(decoded.json, json) << "enciphered on unprotected storage";
  });
  Frames(3);
  EXPECT_TRUE(read);
}

TEST_F(DeveloperToolsTest, SetVersionNumberWritesTheVersion) {
  engine::SceneObject& object = engine::SceneObject::Create("Version");
  engine::UiText& text = object.AddComponent<engine::UiText>();
  object.AddComponent<SetVersionNumber>();
  Frames(1);
  EXPECT_EQ(text.text, "1.5.12620");
}

// The component's one visible effect here is the message, which names its object so that it can be
// found in the scene.
TEST_F(DeveloperToolsTest, SetBlurDepthAsksToBeRemoved) {
  engine::SceneObject::Create("Blur Plane").AddComponent<SetBlurDepth>();
  Frames(1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"This script is now deprecated. Please remove it from Blur Plane"});
}

// Until the first interval is over, a placeholder stands in for the table. One frame and 250 more
// make 251 * 0.02 = 5.02 s, just past the five seconds.
TEST_F(DeveloperToolsTest, CodeProfilerShowsFrameFiguresEveryFiveSeconds) {
  engine::SceneObject::Create("Profiler").AddComponent<CodeProfiler>();
  Frames(1);
  EXPECT_EQ(RecordedTexts(engine::GuiItemKind::Box), std::vector<std::string>{"Code Profiler"});
  EXPECT_EQ(RecordedTexts(engine::GuiItemKind::Label), std::vector<std::string>{"\n\nTaking initial readings..."});

  Frames(250);  // past 5 s of game time in frames of 0.02 s
  const std::vector<std::string> labels = RecordedTexts(engine::GuiItemKind::Label);
  ASSERT_EQ(labels.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this compares the heading
  // and leaves the rows below it open.
  EXPECT_EQ(labels[0].rfind("\n\nAvg frame time: 20ms, 50 fps \nTotal     MS/frame  Calls/fra MS/call   Label\n", 0), 0u)
      << labels[0];
}

// Begin and End must alternate for each name. The second Begin comes while Room_A is open, the
// second End when it is closed, and Enemy_1 was not begun, which makes three messages.
TEST_F(DeveloperToolsTest, CodeProfilerComplainsAboutUnbalancedSections) {
  CodeProfiler::Begin("Room_A");
  CodeProfiler::Begin("Room_A");
  CodeProfiler::End("Room_A");
  CodeProfiler::End("Room_A");
  CodeProfiler::End("Enemy_1");
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"ProfilerRecording start/stops not balanced for 'Room_A'",
                                      "ProfilerRecording start/stops not balanced for 'Room_A'",
                                      "ProfilerRecording start/stops not balanced for 'Enemy_1'"}));
  // The complaints do not stop the counting: both Begin and End pairs are included.
  EXPECT_EQ(CodeProfiler::recordings.at("Room_A").count, 2);
}

}  // namespace
