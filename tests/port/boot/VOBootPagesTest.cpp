/*
 * Drives the set-up object's menu, import, saves and mods pages on a simulated device and compares
 * what the GUI recorder captured with exact texts, sizes, styles and enabled flags. A test
 * prepares files and static boot values, creates the object through the fixture, changes the page
 * or shared state, and runs a frame so that the last repaint shows the change. Presses also go
 * through the recorder and need a frame to take effect. Much of the state is static (boot values,
 * release check, mod registry, preferences), so the order matters: boot values are set before the
 * object is created, the release state after it. Buttons and labels are often found by index, so
 * those checks depend on the drawing order of the page.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/VOPicker.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/GuiRecorder.h"

#include "port/boot/VOBoot.h"
#include "port/boot/VOProvision.h"
#include "port/boot/VOSaves.h"
#include "port/boot/VOUpdate.h"
#include "port/mods/VOGameOptions.h"
#include "port/mods/VOMods.h"
#include "port/mods/VOTweaks.h"
#include "tests/engine/android/AndroidTest.h"
#include "tests/port/boot/BootTestSetup.h"

namespace {

namespace fs = std::filesystem;
using engine::GuiEventType;
using engine::GuiItem;
using engine::GuiItemKind;
using engine::GuiPass;
using engine::GuiRecorder;
using Page = VOBoot::Page;
using Stage = VOBoot::Stage;

constexpr const char* GreenBox = "<color=#79c479><b>[x]</b></color>";
constexpr const char* WhiteBox = "<color=#ffffff><b>[  ]</b></color>";
// The tick texts end in two spaces because a title follows them directly. The box constants above
// have none, and the toggle texts add the gap themselves. The unticked box here is grey, while the
// one of a toggle that is off is white.
constexpr const char* TickOn = "<color=#79c479><b>[x]</b></color>  ";
constexpr const char* TickOff = "<color=#7a7a78><b>[  ]</b></color>  ";
// Begins with a line break because it is the second line of the same button text. It is the same
// whether the menu is on or off, so the tests append it to both variants.
constexpr const char* ModMenuHint =
    "\n<color=#b8b8b4><size=19>          gear on the bottom screen by the fps readout; OFF = fully vanilla</size></color>";
// The last label of the menu while there is no game data. The release row test relies on that
// position when it removes the labels that are not part of the row.
constexpr const char* ImportHint =
    "Open <b>Import Game</b> to build the game data from your own copy of Vantry Ostrel. Until that is done there is "
    "nothing to start.";

// Builds the complete text of the dual-screen row. It must match to the character, since the same
// string serves both to compare the drawn button and to find it for a press.
std::string DualText(const char* box, const std::string& state, const std::string& hint) {
  return std::string(box) + "  Dual screen — " + state + "\n<color=#b8b8b4><size=19>          " + hint +
         "</size></color>";
}

// The set-up object in its Hub stage on simulated Android, every page drawn by the recorder.
// The release check's state is set by each test; the check itself goes to a closed loopback
// port and never leaves the machine.
class VOBootPagesTest : public androidtest::AndroidTest {
 protected:
  void SetUp() override {
    AndroidTest::SetUp();
    // Fixes the version that the expected texts quote, as in "Version 1.2.3" and "you have 1.2.3".
    engine::App::SetVersion("1.2.3");
    boottest::PrepareFirstStart(PersistentFolder());
  }
  // The flows' handles are let go before the base fixture is taken down, while the simulated
  // device they belong to is still in place.
  void TearDown() override {
    // The bridge handles a flow bound stay for the run.
    VOProvision::Reset();
    AndroidTest::TearDown();
  }

  // Returns the set-up object with a settled release row and a fresh repaint. The object copies
  // the static boot values when it starts, so a test that needs game data at boot sets them before
  // this call. A release state set earlier would be overwritten here.
  VOBoot& Create() {
    engine::SceneObject& object = engine::SceneObject::Create("VOBoot");
    object.KeepAcrossLoads();
    VOBoot& boot = object.AddComponent<VOBoot>();
    Frames(3);  // the release check fails against the closed port
    // Replaces the failure the check left behind, so the row reads "Version 1.2.3" with a Check
    // button and no expected text depends on how the network error was worded.
    SetRelease(VOUpdate::State::Idle, "");
    // The last repaint still holds the old row until another frame is drawn.
    Frames(1);
    return boot;
  }
  // Writes the result fields directly, without running a check. The tag and the release address
  // are left as they were, so a test that needs them sets them itself, and a frame has to follow
  // before the row changes.
  static void SetRelease(VOUpdate::State state, std::string message) {
    VOUpdate::Status = state;
    VOUpdate::Message = std::move(message);
  }

  // Makes a file of an exact size without writing its contents, which keeps even the file of over
  // a gigabyte cheap. The stream is a temporary in its own block, so the file exists and is closed
  // before it is resized.
  static void MakeFile(const std::string& path, int64_t size) {
    fs::create_directories(fs::path(path).parent_path());
    { std::ofstream(path, std::ios::binary); }
    fs::resize_file(path, uintmax_t(size));
  }
  // Opening the stream truncates an existing file, so repeated calls replace the text, as the loop
  // over registry ids needs. Binary mode keeps the byte count equal to the string's length, which
  // the size checks on save slots rely on.
  static void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // Keeps the recorded drawing order, which is what makes the fixed indices in the tests
  // meaningful. The items are copied, so a result can still be read after later frames have
  // replaced the repaint.
  static std::vector<GuiItem> Items(const GuiPass& pass, GuiItemKind kind) {
    std::vector<GuiItem> items;
    for (const GuiItem& item : pass.items) {
      if (item.kind == kind) items.push_back(item);
    }
    return items;
  }
  static std::vector<GuiItem> Items(GuiItemKind kind) { return Items(GuiRecorder::LastRepaint(), kind); }
  static std::vector<std::string> Texts(const GuiPass& pass, GuiItemKind kind) {
    std::vector<std::string> texts;
    for (const GuiItem& item : Items(pass, kind)) texts.push_back(item.text);
    return texts;
  }
  static std::vector<std::string> Texts(GuiItemKind kind) { return Texts(GuiRecorder::LastRepaint(), kind); }
  // Finds the first button with exactly this text. A miss is recorded as a failure but does not
  // stop the test: gtest's fatal assertions need a void function, so the caller goes on with a
  // default item.
  static GuiItem Button(const std::string& text) {
    for (const GuiItem& item : Items(GuiItemKind::Button)) {
      if (item.text == text) return item;
    }
    ADD_FAILURE() << "no button " << text;
    return {};
  }
  // Presses by text and runs a frame so that the page handles the press and is redrawn. A
  // successful call does not mean that the button acted, since a disabled one accepts it too. A
  // failed assertion leaves only this helper, and the calling test continues.
  void Press(const std::string& text) {
    ASSERT_TRUE(GuiRecorder::PressButton(text)) << text;
    Frames(1);
  }
};

// ---- the menu ---------------------------------------------------------------------------------

TEST_F(VOBootPagesTest, TheMenuWithoutDataOffersImportAndNoStart) {
  VOBoot& boot = Create();
  EXPECT_EQ(boot.page, Page::Menu);
  EXPECT_EQ(Texts(GuiItemKind::Label),
            (std::vector<std::string>{"VO: Pairwyn", "<color=#d8b25a>no game data installed yet</color>",
                                      "<color=#8d8d8a>Version 1.2.3</color>", ImportHint}));
  EXPECT_EQ(Texts(GuiItemKind::Button),
            (std::vector<std::string>{
                DualText(WhiteBox, "unavailable", "no second screen detected on this device"),
                std::string(WhiteBox) + "  Mod menu — off, tap to enable" + ModMenuHint, "Import Game", "Skins",
                "Save Files", "Check"}));
  // The Check button of the release row is the one low button, 52 high. The other five rows of the
  // menu are 88 high, and all six share one style.
  for (const GuiItem& button : Items(GuiItemKind::Button)) {
    SCOPED_TRACE(button.text);
    EXPECT_FLOAT_EQ(button.rect.height, button.text == "Check" ? 52.0f : 88.0f);
    EXPECT_EQ(button.style.fontSize, 28.0f) << "the ok style";
    EXPECT_TRUE(button.enabled);
  }
  EXPECT_FLOAT_EQ(Button("Check").rect.width, 150.0f);
  // The hint is 20 below the release row.
  const auto labels = Items(GuiItemKind::Label);
  // Label 3 is the import hint, after the title, the status and the version.
  EXPECT_FLOAT_EQ(labels[3].rect.y, Button("Check").rect.YMax() + 20.0f);
  EXPECT_EQ(labels[3].style.fontSize, 20.0f) << "the dim style";

  // Without a second display the row does nothing.
  Press(DualText(WhiteBox, "unavailable", "no second screen detected on this device"));
  EXPECT_EQ(Texts(GuiItemKind::Button)[0], DualText(WhiteBox, "unavailable", "no second screen detected on this device"));
  // The unchanged text alone would not show that the press was ignored, as the same value could
  // have been stored again. A missing state file does show it.
  EXPECT_FALSE(fs::exists(VOGameOptions::StatePath())) << "nothing stored";
  EXPECT_EQ(boot.stage, Stage::Hub);
}

TEST_F(VOBootPagesTest, AfterAnInstallTheMenuOffersStartAndSaysTheAppReloads) {
  VOBoot& boot = Create();
  // The size is chosen to show that megabytes are cut off, not rounded: 1095338033 / 1048576 is
  // about 1044.6, and the menu says 1044. The file has to exist before the install callback, which
  // measures it for the status line.
  MakeFile(VOBoot::bootObbPath, 1095338033);
  boot.OnInstalled();
  Frames(1);
  EXPECT_EQ(Texts(GuiItemKind::Label),
            (std::vector<std::string>{"VO: Pairwyn", "<color=#79c479>Game data installed, 1044 MB</color>",
                                      "The app reloads once so the new data can be mounted.",
                                      "<color=#8d8d8a>Version 1.2.3</color>"}));
  const auto buttons = Items(GuiItemKind::Button);
  ASSERT_FALSE(buttons.empty());
  EXPECT_EQ(buttons[0].text, "START GAME");
  EXPECT_FLOAT_EQ(buttons[0].rect.height, 104.0f);
  // The reload hint, then 18 down to the dual-screen row.
  const auto labels = Items(GuiItemKind::Label);
  // Button 1 is the dual-screen row, directly after START GAME, and label 2 is the reload hint.
  // The gap is measured from the hint's lower edge.
  EXPECT_FLOAT_EQ(buttons[1].rect.y, labels[2].rect.YMax() + 18.0f);

  Press("START GAME");
  EXPECT_EQ(engine::android::Picker().RestartCount(), 1) << "data installed in this run needs a relaunch";
}

// Counterpart of the previous test: the same START GAME button, but the data was already valid
// when the app started, so no relaunch is announced.
TEST_F(VOBootPagesTest, DataUsableAtBootStartsWithoutTheReloadHint) {
  MakeFile(VOBoot::bootObbPath, 80 * 1048576);
  // Has to be set before Create, because the object takes its copy of the boot state as it starts.
  VOBoot::bootDataOk = true;
  VOBoot::bootWhy = "";
  Create();
  const auto labels = Texts(GuiItemKind::Label);
  EXPECT_EQ(labels, (std::vector<std::string>{"VO: Pairwyn", "<color=#79c479>Game data installed, 80 MB</color>",
                                              "<color=#8d8d8a>Version 1.2.3</color>"}));
  EXPECT_EQ(Texts(GuiItemKind::Button).front(), "START GAME");
}

TEST_F(VOBootPagesTest, TheLastCompletionMessageShowsUnderTheStatusUntilTheNextFlow) {
  VOBoot& boot = Create();
  boot.OnDone("Slot 2 imported. The previous contents are kept as user2.dat.vobak.");
  Frames(1);
  auto labels = Texts(GuiItemKind::Label);
  // Stops the test here if the line is missing, since reading index 2 of a shorter list would be
  // undefined behaviour.
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels[2], "<color=#79c479>Slot 2 imported. The previous contents are kept as user2.dat.vobak.</color>");
  // The start of the pick is what drops the message. Cancelling only brings the stage back to the
  // menu, where index 2 is the version line again.
  boot.OnPicking("Choose a save file to load into slot 2…");
  boot.OnCancelled();
  Frames(1);
  labels = Texts(GuiItemKind::Label);
  EXPECT_EQ(labels[2], "<color=#8d8d8a>Version 1.2.3</color>");
}

// A flow that fails at once reports neither a pick nor progress, the two callbacks that clear the
// completion line at the start of a longer flow. The line must still be gone when the user comes
// back from the failure.
TEST_F(VOBootPagesTest, AFlowThatFailsAtItsFirstCheckClearsTheCompletionLine) {
  VOBoot& boot = Create();
  // Each of these fails before any picker or progress.
  struct Case {
    const char* name;
    // Runs after the resets in the loop, so that what it scripts is still in force when the flow
    // starts.
    std::function<void()> arrange;
    std::function<void(VOBoot&)> start;
  };
  // Three different first checks: the Java helper class cannot be found, a build is asked for with
  // neither folder nor patch stored, and save slot 3 has no file to export.
  const std::vector<Case> cases = {
      {"bridge unavailable",
       [] {
         engine::JavaBridge::ScriptFailure(std::string(engine::android::VOPicker::ClassName), "", "class not found");
       },
       [](VOBoot& b) { VOProvision::PickGameFolder(b); }},
      {"nothing chosen", [] {}, [](VOBoot& b) { VOProvision::BuildData(b); }},
      {"empty slot", [] {}, [](VOBoot& b) { VOSaves::Export(b, 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Handles bound by an earlier flow would otherwise be reused, and the scripted lookup failure
    // might not be met. Clearing the scripted failures then keeps the first case from deciding the
    // later ones.
    VOProvision::Reset();
    engine::JavaBridge::ClearScriptedFailures();
    boot.OnDone("Slot 1 exported as user1.dat");
    Frames(1);
    // Confirms that the line really was on screen. Without this, the last check of the loop would
    // also pass if the message had not been drawn at all.
    ASSERT_EQ(Texts(GuiItemKind::Label)[2], "<color=#79c479>Slot 1 exported as user1.dat</color>");
    c.arrange();
    c.start(boot);
    // Checked before any frame runs, so the failure has to be reported inside the starting call
    // itself. The frame after it draws the Failed stage, whose Back button is pressed next.
    ASSERT_EQ(boot.stage, Stage::Failed);
    Frames(1);
    Press("Back");
    EXPECT_EQ(boot.stage, Stage::Hub);
    EXPECT_EQ(Texts(GuiItemKind::Label)[2], "<color=#8d8d8a>Version 1.2.3</color>");
  }
}

// Names, tags and error messages can contain text that looks like rich-text markup. They must
// appear literally and must not restyle the page or lose characters.
TEST_F(VOBootPagesTest, NamesFromOutsideShowTheirMarkupAsText) {
  // Contains neither quotes nor backslashes, so it can be spliced into the JSON below without
  // escaping.
  const std::string name = "<color=#ff0000>Skin_A</color> <b>big</b>";
  MakeFile(VOMods::ModsRoot() + "/Skin_A/Ostrel.png", 100);
  WriteText(VOMods::ModsRoot() + "/mods.json",
            R"({"entries":[{"id":"Skin_A","name":")" + name + R"(","enabled":1,"sheets":1}]})");
  VOBoot& boot = Create();
  SetRelease(VOUpdate::State::Available, "");
  // Set after Create and without touching the status, so the Available row is drawn with this tag
  // in its text.
  VOUpdate::LatestTag = "<size=90>v9</size>";
  Frames(1);
  // What a reader sees of the drawn text: every character of the outside name, tags and all.
  const auto shows = [](const std::string& drawn, const std::string& text) {
    // Removes what the renderer would treat as markup. A name drawn without protection would lose
    // its tags here, so "<b>big</b>" would be seen as "big" and the search for the full name would
    // fail.
    const std::u32string seen = engine::TextLayout::StripTags(drawn);
    // Passing false keeps the tags, so the wanted string holds each character of the outside text
    // in the same UTF-32 form as the drawn one.
    const std::u32string wanted = engine::TextLayout::StripTags(text, false);
    return seen.find(wanted) != std::u32string::npos;
  };
  bool tagShown = false;
  // The tag is only part of a longer button text, so every button is searched and one hit is
  // enough.
  for (const std::string& text : Texts(GuiItemKind::Button)) tagShown |= shows(text, VOUpdate::LatestTag);
  EXPECT_TRUE(tagShown);

  boot.page = Page::Mods;
  Frames(1);
  bool nameShown = false;
  for (const std::string& text : Texts(GuiItemKind::Label)) nameShown |= shows(text, name);
  EXPECT_TRUE(nameShown);

  // A helper's error and a path in the Busy and Failed stages.
  boot.OnProgress("Importing 'mods/<b>x</b>'…", 0.5f);
  Frames(1);
  // Label 1 is the progress text, below the title. In the Failed stage checked next, index 1 is
  // the error below its heading.
  EXPECT_TRUE(shows(Texts(GuiItemKind::Label)[1], "Importing 'mods/<b>x</b>'…"));
  boot.OnFailed("Could not read that folder: <color=red>denied</color>");
  Frames(1);
  EXPECT_TRUE(shows(Texts(GuiItemKind::Label)[1], "Could not read that folder: <color=red>denied</color>"));
}

// Measuring a mod means going through its files on disk, which is too much for each GUI pass. The
// size is therefore kept until the registry changes.
TEST_F(VOBootPagesTest, ModSizesAreMeasuredOncePerChangeOfTheMods) {
  const std::string root = VOMods::ModsRoot();
  MakeFile(root + "/Skin_A/Ostrel.png", 2 * 1048576);
  WriteText(root + "/mods.json", R"({"entries":[{"id":"Skin_A","name":"Skin A","enabled":0,"sheets":1}]})");
  VOBoot& boot = Create();
  boot.page = Page::Mods;
  Frames(1);
  // Label 2 is the first mod row, after the page title and the introduction. The sheet count stays
  // at 1 even after a second image is added, because it comes from the stored entry and not from
  // the folder.
  const auto sizeShown = [this](const std::string& mb) {
    return Texts(GuiItemKind::Label)[2].find("1 sheets, " + mb + " MB") != std::string::npos;
  };
  EXPECT_TRUE(sizeShown("2"));
  // A file added behind the app's back is not measured on the passes that follow ...
  MakeFile(root + "/Skin_A/Sprint.png", 3 * 1048576);
  // Several frames, so that the old size is shown to hold over repeated passes and not just for
  // the next one.
  Frames(3);
  EXPECT_TRUE(sizeShown("2"));
  // ... but at the next change of the mods.
  VOMods::SetEnabled("Skin_A", true);
  Frames(1);
  // 2 MB and 3 MB together. Enabling the mod changed the registry, and that made the page measure
  // the folder again.
  EXPECT_TRUE(sizeShown("5"));
}

TEST_F(VOBootPagesTest, TheTogglesShowAndFlipTheStoredChoices) {
  // The configuration takes effect only through Reinstall, which sets up the simulated device
  // again. Both must come before Create, so that the set-up object finds the second display.
  config.hasSecondary = true;
  Reinstall();
  Create();
  const std::string on = DualText(GreenBox, "ON", "HUD, map and inventory on the bottom screen; OFF = everything on this display");
  const std::string off =
      DualText(WhiteBox, "off, tap to enable", "HUD, map and inventory on the bottom screen; OFF = everything on this display");
  EXPECT_EQ(Texts(GuiItemKind::Button)[0], on) << "on by default with a second display";
  Press(on);
  // 0 stands for off and 1 for on. The press is expected to change the stored value, the drawn row
  // and the file on disk together.
  EXPECT_EQ(VOGameOptions::Value(), 0);
  EXPECT_EQ(Texts(GuiItemKind::Button)[0], off);
  EXPECT_TRUE(fs::exists(VOGameOptions::StatePath()));
  Press(off);
  EXPECT_EQ(VOGameOptions::Value(), 1);
  EXPECT_EQ(Texts(GuiItemKind::Button)[0], on);

  const std::string hidden = std::string(WhiteBox) + "  Mod menu — off, tap to enable" + ModMenuHint;
  const std::string shown = std::string(GreenBox) + "  Mod menu — ON" + ModMenuHint;
  // The next press looks for the text of the hidden state, so a menu that was already visible
  // would make the rest of the test meaningless.
  ASSERT_FALSE(VOTweaks::MenuVisible());
  Press(hidden);
  EXPECT_TRUE(VOTweaks::MenuVisible());
  EXPECT_EQ(Texts(GuiItemKind::Button)[1], shown);
  Press(shown);
  EXPECT_FALSE(VOTweaks::MenuVisible());
  EXPECT_EQ(Texts(GuiItemKind::Button)[1], hidden);
}

// Walks through the check's states by writing them directly and compares only the labels and
// buttons that belong to the release row.
TEST_F(VOBootPagesTest, TheReleaseRowFollowsTheChecksState) {
  VOBoot& boot = Create();
  VOUpdate::LatestTag = "v2.0.0";
  struct Case {
    VOUpdate::State state;
    std::string message;
    std::vector<std::string> labels;  // of the row
    std::vector<std::string> buttons;
  };
  // Built from the tag and the running version. The message "v2.0.0 is out" that goes with this
  // state in the table does not appear in the row.
  const std::string available =
      "Update available — <b>v2.0.0</b>\n<color=#b8b8b4><size=19>          you have 1.2.3; tap to open the release "
      "page</size></color>";
  // A failed check with an empty message falls back to the version line, just like the idle state.
  // While a check is running there is no button, so a second one cannot be started from the row.
  const std::vector<Case> cases = {
      {VOUpdate::State::Checking, "Checking for updates…", {"<color=#b8b8b4>Checking for updates…</color>"}, {}},
      {VOUpdate::State::Available, "v2.0.0 is out", {}, {available}},
      {VOUpdate::State::Idle, "", {"<color=#8d8d8a>Version 1.2.3</color>"}, {"Check"}},
      {VOUpdate::State::UpToDate, "You have the latest version (1.2.3).",
       {"<color=#8d8d8a>You have the latest version (1.2.3).</color>"}, {"Check"}},
      {VOUpdate::State::Failed, "Could not reach GitHub — check your connection.",
       {"<color=#8d8d8a>Could not reach GitHub — check your connection.</color>"}, {"Check"}},
      {VOUpdate::State::Failed, "", {"<color=#8d8d8a>Version 1.2.3</color>"}, {"Check"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SetRelease(c.state, c.message);
    Frames(1);
    auto labels = Texts(GuiItemKind::Label);
    // Works only on a menu without game data and without a completion message. Either would change
    // the number of labels around the row, and the wrong ones would be cut away.
    labels.erase(labels.begin(), labels.begin() + 2);  // title and status
    labels.pop_back();                                 // the import hint
    EXPECT_EQ(labels, c.labels);
    auto buttons = Texts(GuiItemKind::Button);
    // The five are the dual-screen row, the mod menu row, Import Game, Skins and Save Files.
    buttons.erase(buttons.begin(), buttons.begin() + 5);  // toggles and navigation
    EXPECT_EQ(buttons, c.buttons);
  }

  SetRelease(VOUpdate::State::Available, "");
  VOUpdate::ReleaseUrl = "https://example.invalid/releases/v2.0.0";
  Frames(1);
  EXPECT_FLOAT_EQ(Button(available).rect.height, 88.0f);
  Press(available);
  // Guards the call to back() below, which is undefined on an empty list.
  ASSERT_FALSE(engine::App::OpenedUrls().empty());
  EXPECT_EQ(engine::App::OpenedUrls().back(), "https://example.invalid/releases/v2.0.0");

  SetRelease(VOUpdate::State::Failed, "Could not reach GitHub — check your connection.");
  Frames(1);
  Press("Check");
  // A check had already run while the object was being created, so this press must get past the
  // rule that one is enough. It must also report the new state within the same frame.
  EXPECT_EQ(VOUpdate::Status, VOUpdate::State::Checking) << "a forced check starts again";
  EXPECT_EQ(boot.stage, Stage::Hub);
}

TEST_F(VOBootPagesTest, NavigationKeepsTheScrollAndEachBackReturnsToTheMenu) {
  VOBoot& boot = Create();
  struct Case {
    const char* button;
    Page page;
    // The import page repeats the menu's header with the app title, while the other two pages
    // start with a title of their own.
    const char* firstLabel;  // after the Back row
  };
  const Case cases[] = {{"Import Game", Page::Import, "VO: Pairwyn"},
                        {"Skins", Page::Mods, "Mods"},
                        {"Save Files", Page::Saves, "Save Files"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Undoes the offset that the previous round of the loop left behind, so each page is opened
    // from the top.
    boot.scroll = engine::Vec2(0, 0);
    Press(c.button);
    EXPECT_EQ(boot.page, c.page);
    ASSERT_FALSE(Texts(GuiItemKind::Button).empty());
    EXPECT_EQ(Texts(GuiItemKind::Button)[0], "<  Back");
    EXPECT_EQ(Texts(GuiItemKind::Label)[0], c.firstLabel);
    // Stands in for a user's scrolling. The frame after it lets the page draw with the offset
    // before Back is pressed.
    boot.scroll = engine::Vec2(0, 35);
    Frames(1);
    Press("<  Back");
    EXPECT_EQ(boot.page, Page::Menu);
    EXPECT_EQ(Texts(GuiItemKind::Button)[2], "Import Game");
  }
  // The position stays from page to page.
  Press("Save Files");
  // The 35 was set on the last page of the loop, went through Back to the menu and is still there
  // on a newly opened page. No step of the navigation may reset it.
  EXPECT_EQ(boot.scroll, engine::Vec2(0, 35));
}

// ---- the import page --------------------------------------------------------------------------

TEST_F(VOBootPagesTest, TheImportPageShowsBothMethodsAndBuildsOnlyWithFolderAndPatch) {
  VOBoot& boot = Create();
  boot.page = Page::Import;
  Frames(1);
  EXPECT_EQ(Texts(GuiItemKind::Label),
            (std::vector<std::string>{
                "VO: Pairwyn", "<color=#d8b25a>no game data installed yet</color>",
                "This app ships with no game data. It builds the data it runs from out of a copy of Vantry Ostrel "
                "that you already own, and there are <b>two ways</b> to do it:",
                "<b>1.  Your game folder + the patch</b>   —   the app rebuilds the data on this device.\n<b>2.  A "
                "finished .obb</b>   —   built on a PC or in Termux, copied straight in.\n\nEither one is enough. "
                "You do not need both.",
                "METHOD 1 — BUILD IT HERE FROM YOUR OWN COPY", "METHOD 2 — INSTALL A FINISHED .OBB",
                "No patching: the file is copied straight into place."}));
  // Label 4 is the heading of method 1, after the title, the status and two paragraphs of
  // explanation.
  EXPECT_EQ(Items(GuiItemKind::Label)[4].style.fontSize, 18.0f) << "the separator style";
  EXPECT_EQ(Items(GuiItemKind::Texture).size(), 2u) << "two separators";

  // The expected text of a selection row: the tick follows whether something is stored, and the
  // second line shows the stored info or a fallback.
  const auto step = [](bool done, const std::string& title, const std::string& sub) {
    return std::string(done ? TickOn : TickOff) + title + "\n<color=#8d8d8a><size=19>          " + sub +
           "</size></color>";
  };
  struct Case {
    const char* name;
    const char* folderInfo;  // nullptr: no folder; "": stored without info
    const char* patchInfo;
    std::string folderSub, patchSub;
    bool ready;
  };
  // The build needs both selections, so only the last row is ready. A selection stored without its
  // info text still counts and is shown as "selected".
  const std::vector<Case> cases = {
      {"nothing", nullptr, nullptr, "not selected  —  tap to choose", "not selected  —  tap to choose", false},
      {"folder without info", "", nullptr, "selected", "not selected  —  tap to choose", false},
      {"folder with info", "10 files verified, 81 MB", nullptr, "10 files verified, 81 MB",
       "not selected  —  tap to choose", false},
      {"patch only", nullptr, "881 MB — verified", "not selected  —  tap to choose", "881 MB — verified", false},
      {"both", "10 files verified, 81 MB", "", "10 files verified, 81 MB", "selected", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the selections of the previous case. The page reads the preferences when it draws,
    // so the same object can be used for the whole table.
    engine::Prefs::DeleteAll();
    if (c.folderInfo) {
      engine::Prefs::SetString(VOBoot::PP_SRC_URI, "content://vo.local/tree/A");
      // Tests the first character, so an empty string stores the address alone and leaves the info
      // key absent. A null pointer does not get this far.
      if (*c.folderInfo) engine::Prefs::SetString(VOBoot::PP_SRC_INFO, c.folderInfo);
    }
    if (c.patchInfo) {
      engine::Prefs::SetString(VOBoot::PP_PATCH_URI, "content://vo.local/document/p");
      if (*c.patchInfo) engine::Prefs::SetString(VOBoot::PP_PATCH_INFO, c.patchInfo);
    }
    Frames(1);
    const std::string build = c.ready ? "Build game data" : "Build game data   (pick both above first)";
    EXPECT_EQ(Texts(GuiItemKind::Button),
              (std::vector<std::string>{"<  Back", step(c.folderInfo != nullptr, "Your Vantry Ostrel folder", c.folderSub),
                                        step(c.patchInfo != nullptr, "Patch file  (vo-android-gog.xdelta)", c.patchSub),
                                        build, "        Choose an .obb file"}));
    const GuiItem button = Button(build);
    EXPECT_EQ(button.enabled, c.ready);
    EXPECT_FLOAT_EQ(button.rect.height, 76.0f);
    if (!c.ready) {
      // A press on the disabled button does nothing.
      Press(build);
      EXPECT_EQ(boot.stage, Stage::Hub);
    }
  }
  // The last repaint is that of the final case, in which the Build button was enabled. Index 4 is
  // the button that chooses a finished file.
  const auto buttons = Items(GuiItemKind::Button);
  EXPECT_FLOAT_EQ(buttons[4].rect.height, 72.0f);
  EXPECT_EQ(buttons[4].style.alignment, engine::TextAlignment::MiddleLeft) << "the plain button style";
  EXPECT_TRUE(buttons[4].enabled) << "the enabled flag is back on after the Build button";

  // With data: a note that the first method is only for rebuilding.
  boot.SetHasGameData(true);
  // Set by hand because no file is installed here. The header puts "Game data " in front of it,
  // which gives "Game data installed, 80 MB".
  boot.dataStatus = "installed, 80 MB";
  Frames(1);
  const auto labels = Texts(GuiItemKind::Label);
  EXPECT_EQ(labels[1], "<color=#79c479>Game data installed, 80 MB</color>");
  // The note is inserted after the heading of method 1, which moves the heading of method 2 from
  // index 5 to 6.
  EXPECT_EQ(labels[5], "Already done — these are only needed to rebuild it.");

  // A flow starts from the page and comes back to it.
  Press("        Choose an .obb file");
  EXPECT_EQ(boot.stage, Stage::Busy);
  EXPECT_EQ(boot.detail, "Choose the finished .obb…");
  EXPECT_EQ(boot.page, Page::Import);
  // Ends the pick that was started above, so the object is back in its resting stage before the
  // fixture is taken down.
  boot.OnCancelled();
}

// ---- the saves page ---------------------------------------------------------------------------

TEST_F(VOBootPagesTest, TheSavesPageListsFourSlotsAndExportsOnlyWhatExists) {
  VOBoot& boot = Create();
  // 3000 bytes are 2.93 KB and appear as "2 KB" further down, so the fraction is dropped.
  WriteText(VOSaves::SlotPath(1), std::string(3000, 's'));
  WriteText(VOSaves::SlotPath(4), "x");
  boot.page = Page::Saves;
  Frames(1);
  std::vector<std::string> labels = {
      "Save Files",
      "Vantry Ostrel keeps four save slots. Export writes a copy into a folder you choose; import overwrites a slot "
      "from a file you choose."};
  for (int n = 1; n <= 4; ++n) {
    const bool exists = n == 1 || n == 4;
    // The description is taken from the code under test, so this comparison only proves that the
    // page shows it in the right frame. The two checks after the comparison pin the content
    // itself: a size for slot 1 and "empty" for slot 2.
    labels.push_back(std::string(exists ? TickOn : TickOff) + "<b>Slot " + std::to_string(n) +
                     "</b>   <color=#8d8d8a><size=20>" + VOSaves::Describe(n) + "</size></color>");
  }
  labels.push_back(
      // The backup the import writes is ".vobak".
      "A slot is overwritten in place on import; the previous contents are kept alongside it as a .vobak so a "
      "wrong pick is recoverable.");
  EXPECT_EQ(Texts(GuiItemKind::Label), labels);
  EXPECT_TRUE(labels[2].find("2 KB   ·   ") != std::string::npos) << labels[2];
  EXPECT_TRUE(labels[3].ends_with("<size=20>empty</size></color>"));

  const auto buttons = Items(GuiItemKind::Button);
  // One Back button and two for each of the four slots. The index arithmetic below depends on this
  // count.
  ASSERT_EQ(buttons.size(), 9u);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // Slot n has its buttons at 2n-1 and 2n: 1 and 2 for the first slot, 7 and 8 for the fourth.
    // The texts repeat from slot to slot, so the presses below go by index as well.
    const GuiItem& exportButton = buttons[size_t(2 * n - 1)];
    const GuiItem& importButton = buttons[size_t(2 * n)];
    EXPECT_EQ(exportButton.text, "Export");
    EXPECT_EQ(importButton.text, "Import");
    EXPECT_EQ(exportButton.enabled, n == 1 || n == 4);
    EXPECT_TRUE(importButton.enabled);
    EXPECT_FLOAT_EQ(exportButton.rect.width, 190.0f);
    EXPECT_FLOAT_EQ(exportButton.rect.height, 62.0f);
    EXPECT_FLOAT_EQ(importButton.rect.x, exportButton.rect.XMax()) << "side by side";
  }

  // The empty slot's Export does nothing; its Import starts a pick.
  ASSERT_TRUE(GuiRecorder::PressButtonAt(3));
  Frames(1);
  EXPECT_EQ(boot.stage, Stage::Hub);
  ASSERT_TRUE(GuiRecorder::PressButtonAt(4));
  Frames(1);
  EXPECT_EQ(boot.stage, Stage::Busy);
  EXPECT_EQ(boot.detail, "Choose a save file to load into slot 2…");
  // While the pick is open the page is not drawn, and index 7 would not exist. Cancelling and
  // running a frame brings the slot buttons back, where 7 is the Export of slot 4.
  boot.OnCancelled();
  Frames(1);
  ASSERT_TRUE(GuiRecorder::PressButtonAt(7));
  Frames(1);
  EXPECT_EQ(boot.detail, "Choose a folder to export slot 4 into…");
  EXPECT_EQ(boot.page, Page::Saves);
}

// ---- the mods page ----------------------------------------------------------------------------

TEST_F(VOBootPagesTest, TheModsPageListsTheRegistryAndActsOnIt) {
  const std::string root = VOMods::ModsRoot();
  // The sizes probe the measuring: Skin_A adds up two files to a little over 2 MB, Skin_B is one
  // byte short of 1 MB and shows 0, and the file of Skin_C lies in a subfolder but still counts as
  // 3 MB.
  MakeFile(root + "/Skin_A/Ostrel.png", 2 * 1048576 + 10);
  MakeFile(root + "/Skin_A/Sprint.png", 100);
  MakeFile(root + "/Skin_B/Ostrel.png", 1048575);
  MakeFile(root + "/Skin_C/sub/Ostrel.png", 3 * 1048576);
  WriteText(root + "/mods.json",
            R"({"entries":[)"
            R"({"id":"Skin_A","name":"Skin A","enabled":1,"sheets":2},)"
            R"({"id":"Skin_B","name":"Skin B","enabled":0,"sheets":1},)"
            R"({"id":"Skin_C","name":"Skin C","enabled":1,"sheets":1}]})");
  VOBoot& boot = Create();
  boot.page = Page::Mods;
  Frames(1);

  // The expected text of one mod row. A disabled mod gets the grey tick and an extra remark after
  // its size.
  const auto row = [](bool on, const std::string& name, int sheets, int mb) {
    return std::string(on ? TickOn : TickOff) + "<b>" + name + "</b>   <color=#8d8d8a><size=20>" +
           std::to_string(sheets) + " sheets, " + std::to_string(mb) + " MB" + (on ? "" : "  —  disabled") +
           "</size></color>";
  };
  const std::string intro =
      "Asset mods only: a mod here is a folder of PNG sheets named after the game's sprite sheets (the Custom Ostrel "
      "skin format — <b>Ostrel.png</b>, <b>Sprint.png</b>, …). They apply while you play and can be toggled any "
      "time; the game data is never modified. Modding-API code mods (Randomizer etc.) cannot run on this build.";
  const std::string closing =
      "Sheets load as uncompressed images (~16 MB per 2048px sheet of RAM while enabled). When two mods replace the "
      "same sheet, the one lower in this list wins.";
  EXPECT_EQ(Texts(GuiItemKind::Label),
            (std::vector<std::string>{"Mods", intro, row(true, "Skin A", 2, 2), row(false, "Skin B", 1, 0),
                                      row(true, "Skin C", 1, 3), closing}));
  EXPECT_EQ(Texts(GuiItemKind::Button),
            (std::vector<std::string>{"<  Back", "        Import mod (pick its folder)", "Disable", "Delete", "Enable",
                                      "Delete", "Disable", "Delete"}));
  const auto buttons = Items(GuiItemKind::Button);
  EXPECT_FLOAT_EQ(buttons[1].rect.height, 72.0f);
  // Two buttons precede the list, so the mod at position i has its toggle at 2+2i and its Delete
  // at 3+2i. Indices 4 and 5 therefore belong to Skin_B.
  EXPECT_FLOAT_EQ(buttons[4].rect.width, 220.0f);
  EXPECT_FLOAT_EQ(buttons[4].rect.height, 62.0f);
  EXPECT_FLOAT_EQ(buttons[5].rect.width, 190.0f);

  // Enabling the middle one.
  ASSERT_TRUE(GuiRecorder::PressButtonAt(4));
  Frames(1);
  EXPECT_EQ(VOMods::List()[1].enabled, 1);
  EXPECT_EQ(Texts(GuiItemKind::Label)[3], row(true, "Skin B", 1, 0));

  // Deleting it: gone from the registry and the disk at once, its row drawn to the end of the
  // pass that saw the press, and the rows after it too.
  ASSERT_TRUE(GuiRecorder::PressButtonAt(5));
  Frames(1);
  EXPECT_FALSE(fs::exists(root + "/Skin_B"));
  for (const VOMods::ModEntry& entry : VOMods::List()) EXPECT_NE(entry.id, "Skin_B");
  // Looks for the last pass that handled a mouse release, which is the one that carried out the
  // Delete. The pointer refers to the recorder's own list, so it is used before another frame is
  // run.
  const GuiPass* pressed = nullptr;
  for (const GuiPass& pass : GuiRecorder::Passes()) {
    if (pass.event == GuiEventType::MouseUp) pressed = &pass;
  }
  ASSERT_NE(pressed, nullptr);
  const auto during = Texts(*pressed, GuiItemKind::Label);
  // Skin B is still drawn here, as enabled, although its entry is already gone. If the page walked
  // the live registry while a button changed it, rows could be skipped or read past the end.
  EXPECT_EQ(during, (std::vector<std::string>{"Mods", intro, row(true, "Skin A", 2, 2), row(true, "Skin B", 1, 0),
                                              row(true, "Skin C", 1, 3), closing}));
  EXPECT_EQ(Texts(GuiItemKind::Label),
            (std::vector<std::string>{"Mods", intro, row(true, "Skin A", 2, 2), row(true, "Skin C", 1, 3), closing}));

  // The import starts from the page and returns to it.
  Press("        Import mod (pick its folder)");
  // Asks only that the page was left for the flow, without fixing which stage follows.
  EXPECT_NE(boot.stage, Stage::Hub);
  EXPECT_EQ(boot.page, Page::Mods);
  boot.OnCancelled();

  // Nothing left to list.
  VOMods::Delete("Skin_A");
  VOMods::Delete("Skin_C");
  Frames(1);
  EXPECT_EQ(Texts(GuiItemKind::Label), (std::vector<std::string>{"Mods", intro, "No mods installed yet.", closing}));
}

TEST_F(VOBootPagesTest, AnEntryWhoseIdNamesNoFolderIsListedAndItsDeleteTouchesNoFolder) {
  const std::string root = VOMods::ModsRoot();
  // What a hand-edited id would reach if it were joined to the mods folder.
  MakeFile(PersistentFolder() + "/gone/keep.png", 100);
  // Lies directly in the mods folder, which is what an empty id, "." or "Skin_A/.." would resolve
  // to. Deleting by such an id would take all mods with it.
  MakeFile(root + "/keep.txt", 10);
  VOBoot& boot = Create();
  boot.page = Page::Mods;
  // Covers a path to a sibling folder, the mods folder itself in several spellings, its parent,
  // and a name that belongs to a file. All of them must be listed like ordinary entries and be
  // removable.
  for (const char* id : {"../gone", "", ".", "..", "Skin_A/..", "mods.json"}) {
    SCOPED_TRACE(id);
    WriteText(root + "/mods.json",
              std::string(R"({"entries":[{"id":")") + id + R"(","name":"Gone","enabled":1,"sheets":0}]})");
    // The registry is kept in memory once it has been read. Without dropping it, the page would go
    // on showing the state of the previous round and not the file just written.
    VOMods::reg.reset();
    Frames(1);
    const auto labels = Texts(GuiItemKind::Label);
    ASSERT_EQ(labels.size(), 4u) << testing::PrintToString(labels);
    // The size is 0 MB because an id that names no mod folder has nothing to measure. The page
    // must not add up the files the path would lead to.
    EXPECT_EQ(labels[2], std::string(TickOn) + "<b>Gone</b>   <color=#8d8d8a><size=20>0 sheets, 0 MB</size></color>");
    EXPECT_EQ(Texts(GuiItemKind::Button),
              (std::vector<std::string>{"<  Back", "        Import mod (pick its folder)", "Disable", "Delete"}));

    ASSERT_TRUE(GuiRecorder::PressButtonAt(3));
    Frames(1);
    // The entry goes away even though there is no folder to remove, so a user can get rid of it
    // from the page.
    EXPECT_TRUE(VOMods::List().empty());
    EXPECT_EQ(Texts(GuiItemKind::Label)[2], "No mods installed yet.");
    EXPECT_TRUE(fs::exists(PersistentFolder() + "/gone/keep.png"));
    EXPECT_TRUE(fs::exists(root + "/keep.txt"));
  }
}

// A damaged registry file is treated as an empty one: the page keeps its title, introduction and
// closing text and shows the line for an empty list.
TEST_F(VOBootPagesTest, AnUnreadableRegistryListsNothingAndThePageStillDraws) {
  WriteText(VOMods::ModsRoot() + "/mods.json", "{not json");
  VOBoot& boot = Create();
  boot.page = Page::Mods;
  Frames(1);
  const auto labels = Texts(GuiItemKind::Label);
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[2], "No mods installed yet.");
}

}  // namespace
