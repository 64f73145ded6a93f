/*
 * Tests the set-up object itself: what it takes over at start, how it hides the system bars, how
 * its callbacks move it between stages, its drawing helpers, and the two ways of starting the
 * game. The callbacks are called directly, as a running flow would call them; fields and
 * preferences change at once, while drawn texts and work on the UI thread need another frame. The
 * object reads static boot values when it starts, so these are set before it is created. Failures
 * on the Java side are scripted through the bridge and checked by the log lines they leave.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/android/Framework.h"
#include "engine/android/VOPicker.h"
#include "engine/core/Destroy.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiLayout.h"
#include "engine/ui/GuiRecorder.h"
#include "port/boot/VOBoot.h"
#include "port/boot/VOUpdate.h"
#include "port/companion/VODualScreen.h"
#include "tests/engine/android/AndroidTest.h"
#include "tests/port/boot/BootTestSetup.h"

namespace {

namespace fs = std::filesystem;
using engine::Gui;
using engine::GuiItem;
using engine::GuiItemKind;
using engine::GuiRecorder;
using engine::Prefs;
using Stage = VOBoot::Stage;
using Page = VOBoot::Page;

// The set-up object as the start-up hook leaves it, on simulated Android. The release check
// goes to a closed loopback port, so it fails at once and never leaves the machine.
class VOBootScreenTest : public androidtest::AndroidTest {
 protected:
  void SetUp() override {
    AndroidTest::SetUp();
    boottest::PrepareFirstStart(PersistentFolder());
  }

  // Runs a single frame, enough for the object to start and draw. The task that hides the system
  // bars is only queued by then, so tests that look at the window or count tasks run one more.
  VOBoot& Create() {
    engine::SceneObject& object = engine::SceneObject::Create("VOBoot");
    object.KeepAcrossLoads();
    VOBoot& boot = object.AddComponent<VOBoot>();
    Frames(1);
    return boot;
  }

  // Gives the file its exact length without writing any contents. It is created empty and closed
  // first, because resizing needs a file that exists.
  static void MakeFile(const std::string& path, int64_t size) {
    fs::create_directories(fs::path(path).parent_path());
    { std::ofstream(path, std::ios::binary); }
    fs::resize_file(path, uintmax_t(size));
  }

  // Copies the matching items of the latest repaint in drawing order, so a result stays usable
  // after the next frame.
  static std::vector<GuiItem> Items(GuiItemKind kind) {
    std::vector<GuiItem> items;
    for (const GuiItem& item : GuiRecorder::LastRepaint().items) {
      if (item.kind == kind) items.push_back(item);
    }
    return items;
  }
  static std::vector<std::string> Texts(GuiItemKind kind) {
    std::vector<std::string> texts;
    for (const GuiItem& item : Items(kind)) texts.push_back(item.text);
    return texts;
  }
  // Filters by prefix, so lines logged by other parts of the app cannot upset the comparisons with
  // exact lists.
  std::vector<std::string> BootLines() const { return log.TextsStartingWith("VOBoot: "); }
};

TEST_F(VOBootScreenTest, StartCopiesTheBootStateHidesTheBarsAndChecksForReleases) {
  MakeFile(VOBoot::bootObbPath, 5 * 1048576);
  // The verdict is taken as it stands and the file is not judged again: 5 MB counts as usable here
  // because this flag says so. The file only supplies the size in the status line.
  VOBoot::bootDataOk = true;
  VOBoot::bootWhy = "";
  VOBoot& boot = Create();
  EXPECT_EQ(boot.ObbPath(), VOBoot::bootObbPath);
  EXPECT_EQ(boot.ObbDir(), VOBoot::bootObbDir);
  EXPECT_TRUE(boot.HasGameData());
  EXPECT_EQ(boot.dataStatus, "installed, 5 MB");
  EXPECT_EQ(boot.stage, Stage::Hub);
  EXPECT_EQ(boot.page, Page::Menu);
  EXPECT_TRUE(VOUpdate::started);

  engine::SceneObject* cam = engine::World::FindByName("VOBootCam");
  ASSERT_NE(cam, nullptr);
  const engine::Camera* camera = cam->Get<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  // An empty mask means that the camera draws no objects. Its only work is to clear the screen to
  // the dark colour behind the GUI.
  EXPECT_EQ(camera->layerMask, 0);
  EXPECT_EQ(camera->clearMode, engine::ClearMode::SolidColor);
  EXPECT_EQ(camera->clearColor, engine::Color(0.04f, 0.04f, 0.05f, 1.0f));
  EXPECT_EQ(camera->depth, 0.0f);

  // The bars are hidden by a task on the UI thread, at the next frame.
  Frames(1);
  const auto& window = engine::android::Device().Window();
  // On a device with the newer window API both ways of hiding the bars leave their mark: the older
  // visibility flags here and the values of the newer API below. The next test shows the older
  // flags alone.
  EXPECT_EQ(window.systemUiVisibility, 5894);
  EXPECT_FALSE(window.decorFitsSystemWindows);
  EXPECT_EQ(window.hiddenBars, 3);
  EXPECT_EQ(window.barsBehavior, 2);
  EXPECT_TRUE(BootLines().empty());

  // Not usable at boot: the reason is the status line.
  VOBoot::bootDataOk = false;
  VOBoot::bootWhy = "game data looks truncated (5 MB)";
  // A second object, because the first has already taken its copy of the boot state and would not
  // notice the changed statics.
  VOBoot& other = engine::SceneObject::Create("VOBoot_2").AddComponent<VOBoot>();
  Frames(1);
  EXPECT_FALSE(other.HasGameData());
  EXPECT_EQ(other.dataStatus, "game data looks truncated (5 MB)");
  Frames(1);  // its bar task runs and lets go of the activity
}

TEST_F(VOBootScreenTest, OlderAndroidHidesTheBarsSilentlyAndFailuresAreLogged) {
  // Must be followed by Reinstall, which sets up the simulated device with the older window API,
  // and both must precede the start of the object.
  config.newerWindowApi = false;
  Reinstall();
  Create();
  Frames(1);
  EXPECT_EQ(engine::android::Device().Window().systemUiVisibility, 5894);
  EXPECT_EQ(engine::android::Device().Window().hiddenBars, 0);
  EXPECT_TRUE(BootLines().empty()) << "the newer-API block fails without a log line";

  // Makes the task itself fail once it runs on the UI thread. Losing and regaining focus is what
  // makes the object queue that task again.
  engine::JavaBridge::ScriptFailure("android.app.Activity", "getWindow", "no window");
  engine::App::SetFocused(false);
  engine::App::SetFocused(true);
  Frames(1);
  EXPECT_EQ(BootLines(), std::vector<std::string>{"VOBoot: hideBars failed no window"});

  // Empties the log, so the next list holds only what the second failure writes.
  log.Clear();
  // Now the hand-over to the UI thread fails, one step earlier. The task does not get to run, so
  // the line about dispatching appears and the one about hiding does not.
  engine::JavaBridge::ScriptFailure("android.app.Activity", "runOnUiThread", "no looper");
  engine::App::SetFocused(false);
  engine::App::SetFocused(true);
  Frames(1);
  EXPECT_EQ(BootLines(), std::vector<std::string>{"VOBoot: hideBars dispatch failed no looper"});
}

TEST_F(VOBootScreenTest, RegainedFocusHidesTheBarsAgainOnlyDuringSetUp) {
  VOBoot& boot = Create();
  Frames(1);
  // Read after the extra frame, so the task queued at start is already part of the count and only
  // later ones are measured.
  const int tasks = engine::android::Device().UiTasksRun();
  engine::App::SetFocused(false);
  engine::App::SetFocused(true);
  Frames(1);
  EXPECT_EQ(engine::android::Device().UiTasksRun(), tasks + 1);

  (void)boot;
  VOBoot::SetupActive = false;
  engine::App::SetFocused(false);
  engine::App::SetFocused(true);
  Frames(1);
  // Still one more than the baseline, not two: regaining focus after set-up must leave the game's
  // window alone.
  EXPECT_EQ(engine::android::Device().UiTasksRun(), tasks + 1);
}

TEST_F(VOBootScreenTest, TheBusyStageShowsTheClampedProgress) {
  VOBoot& boot = Create();
  struct Case {
    float progress;
    const char* percent;
    float fill;  // of the bar's width
  };
  // The first two values can be represented exactly as floats and give 12.5 and 62.5 percent,
  // shown as 12 and 62. The last two lie outside 0 to 1 and are limited for both the text and the
  // bar.
  const Case cases[] = {{0.125f, "12%", 0.125f}, {0.625f, "62%", 0.625f}, {1.4f, "100%", 1.0f}, {-0.3f, "0%", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    boot.OnProgress("Building the game data…", c.progress);
    Frames(1);
    const auto labels = Texts(GuiItemKind::Label);
    EXPECT_EQ(labels, (std::vector<std::string>{"VO: Pairwyn", "Building the game data…", c.percent,
                                                "Keep the app open — this can take several minutes."}));
    const auto bars = Items(GuiItemKind::Texture);
    ASSERT_EQ(bars.size(), 2u);
    // 1920 wide: the area is 1000 wide, the bar 40 less.
    EXPECT_FLOAT_EQ(bars[0].rect.width, 960.0f);
    EXPECT_FLOAT_EQ(bars[0].rect.height, 30.0f);
    EXPECT_EQ(bars[0].colour, engine::Color(1, 1, 1, 0.14f));
    EXPECT_FLOAT_EQ(bars[1].rect.x, bars[0].rect.x);
    EXPECT_FLOAT_EQ(bars[1].rect.y, bars[0].rect.y);
    // The filled part lies over the track at the same origin, so only its width tells the
    // progress: 0.625 of 960 is 600. At zero it is still drawn, with no width.
    EXPECT_FLOAT_EQ(bars[1].rect.width, 960.0f * c.fill);
    EXPECT_EQ(bars[1].colour, engine::Color(0.47f, 0.77f, 0.47f, 1.0f));
    // While work is in progress the screen offers no way back, unlike the wait for the picker
    // further down.
    EXPECT_TRUE(Texts(GuiItemKind::Button).empty());
    // The area sits in the middle of the screen.
    EXPECT_FLOAT_EQ(bars[0].rect.x, 460.0f);
  }

  // Picking shares the Busy stage with progress but has no amount to show. It must also discard
  // the bar left by the last progress call.
  boot.OnPicking("Choose the game folder");
  Frames(1);
  EXPECT_EQ(Texts(GuiItemKind::Label),
            (std::vector<std::string>{"VO: Pairwyn", "Choose the game folder", "Waiting for the system file picker…"}));
  EXPECT_TRUE(Items(GuiItemKind::Texture).empty()) << "no bar while waiting for the picker";
  EXPECT_EQ(Texts(GuiItemKind::Button), std::vector<std::string>{"Back"});
  EXPECT_FLOAT_EQ(Items(GuiItemKind::Button)[0].rect.height, 64.0f);
}

TEST_F(VOBootScreenTest, TheCallbacksSetStagePageFieldsAndKeys) {
  VOBoot& boot = Create();
  // Any page but the menu would do. It shows that the callbacks keep the page the flow was started
  // from, with the install callback as the one exception.
  boot.page = Page::Import;
  struct Case {
    const char* what;
    std::function<void()> call;
    Stage stage;
    Page page;
    std::string detail;
    std::string error;
    std::vector<std::pair<const char*, std::string>> keys;  // "" absent
  };
  // Lists the five stored keys in one fixed order, so a case can state the whole expected store
  // and a change to an unrelated key is noticed.
  auto keys = [](std::string uri, std::string prefix, std::string info, std::string patch, std::string patchInfo) {
    return std::vector<std::pair<const char*, std::string>>{{"vo_src_uri", uri},
                                                            {"vo_src_prefix", prefix},
                                                            {"vo_src_info", info},
                                                            {"vo_patch_uri", patch},
                                                            {"vo_patch_info", patchInfo}};
  };
  // The cases run in order on one object, and each expects what the earlier ones left. The detail
  // text, for example, stays "Copying" from the progress case until the done case replaces it, and
  // the stored prefix outlives the forgotten folder.
  const std::vector<Case> cases = {
      {"picking", [&] { boot.OnPicking("Pick a folder"); }, Stage::Busy, Page::Import, "Pick a folder", "",
       keys("", "", "", "", "")},
      {"progress", [&] { boot.OnProgress("Copying", 0.5f); }, Stage::Busy, Page::Import, "Copying", "",
       keys("", "", "", "", "")},
      {"folder ready", [&] { boot.OnFolderReady("content://vo.local/tree/A", "Game_A", "7 files"); }, Stage::Hub,
       Page::Import, "Copying", "", keys("content://vo.local/tree/A", "Game_A", "7 files", "", "")},
      {"patch ready", [&] { boot.OnPatchReady("content://vo.local/document/p", "patch, 2 MB"); }, Stage::Hub,
       Page::Import, "Copying", "", keys("content://vo.local/tree/A", "Game_A", "7 files", "content://vo.local/document/p", "patch, 2 MB")},
      {"failed", [&] { boot.OnFailed("Not enough space"); }, Stage::Failed, Page::Import, "Copying",
       "Not enough space", keys("content://vo.local/tree/A", "Game_A", "7 files", "content://vo.local/document/p", "patch, 2 MB")},
      {"forget folder keeps the stage and the prefix", [&] { boot.ForgetFolder(); }, Stage::Failed, Page::Import,
       "Copying", "Not enough space", keys("", "Game_A", "", "content://vo.local/document/p", "patch, 2 MB")},
      {"cancelled", [&] { boot.OnCancelled(); }, Stage::Hub, Page::Import, "Copying", "Not enough space",
       keys("", "Game_A", "", "content://vo.local/document/p", "patch, 2 MB")},
      {"forget patch", [&] { boot.ForgetPatch(); }, Stage::Hub, Page::Import, "Copying", "Not enough space",
       keys("", "Game_A", "", "", "")},
      {"done", [&] { boot.OnDone("Exported 3 slots"); }, Stage::Hub, Page::Import, "Exported 3 slots",
       "Not enough space", keys("", "Game_A", "", "", "")},
      {"installed goes to the menu", [&] { boot.OnInstalled(); }, Stage::Hub, Page::Menu, "Exported 3 slots",
       "Not enough space", keys("", "Game_A", "", "", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.call();
    EXPECT_EQ(boot.stage, c.stage);
    EXPECT_EQ(boot.page, c.page);
    EXPECT_EQ(boot.detail, c.detail);
    EXPECT_EQ(boot.error, c.error);
    // Saved: the store read back from its file agrees.
    Prefs::Close();
    Prefs::Open(PersistentFolder());
    for (const auto& [key, value] : c.keys) {
      // An empty expected value means that the key is absent. Storing an empty string would
      // satisfy the second check but not this one.
      EXPECT_EQ(Prefs::HasKey(key), !value.empty()) << key;
      EXPECT_EQ(Prefs::GetString(key, ""), value) << key;
    }
  }
  EXPECT_FALSE(VOBoot::HasFolder()) << "only the URI counts";
  EXPECT_EQ(VOBoot::SrcPrefix(), "Game_A");
  EXPECT_FALSE(VOBoot::HasPatch());
  // Follows from the last case: the install callback alone turns the flag on, without a new start
  // of the object.
  EXPECT_TRUE(boot.HasGameData());
  EXPECT_EQ(boot.dataStatus, "installed") << "no file to measure";

  boot.OnPatchReady("content://vo.local/document/q", "q");
  // With an empty prefix and info the folder still counts as chosen, because the address is what
  // decides.
  boot.OnFolderReady("content://vo.local/tree/B", "", "");
  EXPECT_TRUE(VOBoot::HasFolder());
  EXPECT_TRUE(VOBoot::HasPatch());
  EXPECT_EQ(VOBoot::SrcUri(), "content://vo.local/tree/B");
  EXPECT_EQ(VOBoot::PatchUri(), "content://vo.local/document/q");
}

TEST_F(VOBootScreenTest, BackLeavesThePickRunningAndTheFailedStageForgetsItsError) {
  VOBoot& boot = Create();
  boot.page = Page::Import;
  boot.OnPicking("Pick a folder");
  Frames(1);
  ASSERT_TRUE(GuiRecorder::PressButton("Back"));
  Frames(1);
  // Back closes only the waiting screen. The pick is not called off, so its answer can still
  // arrive while the menu or a page is showing, and the next call plays that answer.
  EXPECT_EQ(boot.stage, Stage::Hub);
  EXPECT_EQ(boot.page, Page::Import) << "back on the page the pick started from";
  boot.OnFolderReady("content://vo.local/tree/A", "Game_A", "7 files");
  EXPECT_EQ(boot.stage, Stage::Hub);
  EXPECT_EQ(VOBoot::SrcUri(), "content://vo.local/tree/A");

  boot.OnFailed("The patch does not fit this game");
  Frames(1);
  // The Failed stage draws its own heading in place of the app title, so the error text is the
  // second label.
  EXPECT_EQ(Texts(GuiItemKind::Label), (std::vector<std::string>{"<color=#e07a5f>That didn't work</color>",
                                                                 "The patch does not fit this game"}));
  ASSERT_EQ(Items(GuiItemKind::Button).size(), 1u);
  EXPECT_FLOAT_EQ(Items(GuiItemKind::Button)[0].rect.height, 72.0f);
  ASSERT_TRUE(GuiRecorder::PressButton("Back"));
  Frames(1);
  EXPECT_EQ(boot.stage, Stage::Hub);
  // Leaving through Back empties the error. The cancel callback, by contrast, keeps it, as the
  // table of callbacks above shows.
  EXPECT_EQ(boot.error, "");
}

TEST_F(VOBootScreenTest, TheLastCompletionMessageStaysUntilTheNextFlow) {
  VOBoot& boot = Create();
  boot.OnProgress("Exporting", 0.5f);
  boot.OnDone("Exported 3 slots");
  EXPECT_EQ(boot.doneMessage, "Exported 3 slots");
  // A folder being stored or a pick being cancelled does not start a flow, so the message survives
  // both. Beginning a pick clears it, and so does reporting progress, which covers flows that
  // start without a picker.
  boot.OnFolderReady("content://vo.local/tree/A", "", "");
  boot.OnCancelled();
  EXPECT_EQ(boot.doneMessage, "Exported 3 slots");
  boot.OnPicking("Pick a file");
  EXPECT_EQ(boot.doneMessage, "");
  boot.OnDone("Imported 2 slots");
  boot.OnProgress("Copying", 0.0f);
  EXPECT_EQ(boot.doneMessage, "");
}

// A component that draws each helper once, with the set-up object's styles.
struct Pad final : engine::Component {
  // Must be set before the first frame after the component is added, since drawing uses it without
  // a check.
  VOBoot* boot = nullptr;
  // Remember a press for the test to read later. A button returns true only in the pass that
  // handles the press, and the passes after it would overwrite that with false.
  bool back = false, step = false;
  void OnGui() override {
    engine::GuiLayout::BeginArea(engine::Rect(0, 0, 800, 1000));
    boot->Header("installed, 5 MB", VOBoot::GREEN);
    // An empty status makes the header draw its title alone. That is why the test expects three
    // labels from two headers.
    boot->Header("", VOBoot::AMBER);
    VOBoot::Separator();
    // The call has to stand to the left of the or. On the right it would be skipped once the flag
    // is set, and the button would no longer be drawn or laid out.
    step = boot->StepButton(true, "Pick the game folder", "your desktop copy") || step;
    back = boot->BackRow() || back;
    engine::GuiLayout::EndArea();
  }
};

TEST_F(VOBootScreenTest, TheHelpersDrawTheirTexts) {
  EXPECT_EQ(VOBoot::Tick(true), "<color=#79c479><b>[x]</b></color>  ");
  EXPECT_EQ(VOBoot::Tick(false), "<color=#7a7a78><b>[  ]</b></color>  ");

  VOBoot& boot = Create();
  VOBoot::SetupActive = false;  // the set-up screen itself draws nothing now
  Pad& pad = engine::SceneObject::Create("Pad_A").AddComponent<Pad>();
  // Assigned before the frame below, which draws the component for the first time.
  pad.boot = &boot;
  Frames(1);
  EXPECT_EQ(Texts(GuiItemKind::Label),
            (std::vector<std::string>{"VO: Pairwyn", "<color=#79c479>installed, 5 MB</color>", "VO: Pairwyn"}));
  const auto labels = Items(GuiItemKind::Label);
  EXPECT_EQ(labels[0].style.fontSize, 42.0f);
  EXPECT_TRUE(labels[0].style.bold);
  EXPECT_EQ(labels[1].style.fontSize, 24.0f);
  EXPECT_EQ(labels[1].style.textColor, engine::Color(0.93f, 0.92f, 0.88f, 1.0f));

  const auto lines = Items(GuiItemKind::Texture);
  // Only the separator draws a texture here, so its position can be compared with that of the
  // button below it.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0].rect.width, 800.0f);
  EXPECT_FLOAT_EQ(lines[0].rect.height, 2.0f);
  EXPECT_EQ(lines[0].colour, engine::Color(1, 1, 1, 0.16f));

  const auto buttons = Items(GuiItemKind::Button);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].text,
            "<color=#79c479><b>[x]</b></color>  Pick the game folder\n<color=#8d8d8a><size=19>          your desktop "
            "copy</size></color>");
  EXPECT_FLOAT_EQ(buttons[0].rect.height, 96.0f);
  EXPECT_EQ(buttons[0].style.alignment, engine::TextAlignment::MiddleLeft);
  EXPECT_EQ(buttons[0].style.fontSize, 25.0f);
  EXPECT_EQ(buttons[1].text, "<  Back");
  EXPECT_FLOAT_EQ(buttons[1].rect.width, 200.0f);
  EXPECT_FLOAT_EQ(buttons[1].rect.height, 60.0f);
  // The separator's space above and below.
  EXPECT_FLOAT_EQ(buttons[0].rect.y, lines[0].rect.y + 2 + 14);

  ASSERT_TRUE(GuiRecorder::PressButton("<  Back"));
  Frames(1);
  EXPECT_TRUE(pad.back);
  EXPECT_FALSE(pad.step);
  // The separator tints the shared GUI colour to a faint white. It must put the old value back, or
  // everything drawn later would be faint as well.
  EXPECT_EQ(Gui::color, engine::Color::White());
}

TEST_F(VOBootScreenTest, NothingIsDrawnOnceSetUpIsOver) {
  Create();
  Frames(1);
  // Shows that the screen was drawn to begin with, so the empty repaint at the end is really due
  // to the flag.
  EXPECT_FALSE(GuiRecorder::LastRepaint().items.empty());
  VOBoot::SetupActive = false;
  Frames(1);
  EXPECT_TRUE(GuiRecorder::LastRepaint().items.empty());
}

TEST_F(VOBootScreenTest, StartingWithDataValidAtBootLoadsTheGame) {
  // Build scene 1 of whichever build list is in use holds the game's camera.
  const auto room = [](engine::Scene& scene) {
    engine::SceneObject::CreateIn(scene, "Game_Camera").AddComponent<engine::Camera>();
  };
  // Provides two scenes, so that index 1 exists even if no other build list is in use.
  engine::Scenes::Register("Boot_0", [](engine::Scene&) {});
  engine::Scenes::Register("Room_1", room);
  const std::string first = engine::Scenes::NameAt(1);
  ASSERT_FALSE(first.empty());
  // If other scenes were registered before, index 1 is not Room_1. Registering the builder under
  // the name found there makes the scene that gets loaded contain the camera in either case.
  engine::Scenes::Register(first, room);
  VOBoot::bootDataOk = true;
  VOBoot& boot = Create();
  log.Clear();
  boot.StartGame();
  // Set-up ends within the call, before the scene has been loaded, so its screen is not drawn over
  // the first frame of the game.
  EXPECT_FALSE(VOBoot::SetupActive);
  EXPECT_EQ(BootLines(), std::vector<std::string>{"VOBoot: starting game"});
  EXPECT_TRUE(VODualScreen::started);
  Frames(1);
  EXPECT_EQ(engine::Scenes::Active().Name(), first);
  ASSERT_NE(engine::World::FindByName("Game_Camera"), nullptr);
  // The object was marked to survive scene loads, so the load by itself would not remove it.
  // Starting the game has to destroy it explicitly.
  EXPECT_EQ(engine::World::FindByName("VOBoot"), nullptr);
  ASSERT_NE(engine::World::FindByName("VODualScreen"), nullptr);
  EXPECT_NE(engine::World::FindByName("VODualScreen")->Get<VODualScreen>(), nullptr);
  EXPECT_EQ(engine::android::Picker().RestartCount(), 0);

  // The dark camera stays and draws first, so the game's cameras draw over it.
  ASSERT_NE(engine::World::FindByName("VOBootCam"), nullptr);
  std::vector<std::string> order;
  // The handler writes to a local list by reference. It is removed right after the one frame it is
  // meant for, before that list goes out of scope.
  auto token = engine::Camera::afterRender.Add([&](engine::Camera& cam) { order.push_back(cam.Object().name); });
  Frames(1);
  engine::Camera::afterRender.Remove(token);
  EXPECT_EQ(order, (std::vector<std::string>{"VOBootCam", "Game_Camera"}));
  // The companion holds its handle on the Java helper for the run; it goes with the companion.
  engine::DestroyNow(*engine::World::FindByName("VODualScreen"));
}

TEST_F(VOBootScreenTest, StartingWithDataInstalledThisRunRelaunches) {
  VOBoot& boot = Create();
  // The data arrives through the callback and not through the static boot flag, which is what
  // sends the start down the relaunch path.
  boot.OnInstalled();
  log.Clear();
  boot.StartGame();
  EXPECT_EQ(BootLines(), std::vector<std::string>{"VOBoot: data installed this session -> relaunching to mount it"});
  EXPECT_EQ(engine::android::Picker().RestartCount(), 1);
  EXPECT_TRUE(VOBoot::SetupActive) << "the screen stays up until the process ends";
  EXPECT_FALSE(VODualScreen::started);
  // A relaunch that was accepted ends the process by itself, so the app must not also ask to quit.
  EXPECT_EQ(engine::App::QuitCount(), 0);
  Frames(1);
  EXPECT_NE(engine::World::FindByName("VOBoot"), nullptr);

  log.Clear();
  // The relaunch request now throws. Quitting is the fallback: the user can open the app again by
  // hand, and the data is then found at boot.
  engine::JavaBridge::ScriptFailure("com.zorvet.voaux.VOPicker", "restartApp", "no launcher");
  boot.StartGame();
  EXPECT_EQ(BootLines(), (std::vector<std::string>{"VOBoot: data installed this session -> relaunching to mount it",
                                                   "VOBoot: restart failed no launcher"}));
  EXPECT_EQ(engine::App::QuitCount(), 1);
}

}  // namespace
