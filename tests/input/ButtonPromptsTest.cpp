/*
 * Checks which picture, text and visibility the input screens give for the device in use: action
 * prompts, the controller menu's picture, the labels over it and the connect panel. Fixtures
 * derived from GlyphTest start the engine with named sprites, and most components are built on an
 * inactive object, given their fields and then switched on, so that enabling already sees the
 * final values. Test devices, key taps and writes to the shared `handler` then change the device
 * in use. The tests read back sprite names, label texts, scales and alphas, and find refusals in
 * `log`.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"
#include "engine/platform/App.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/TextBox.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

#include "input/ActionButtonIcon.h"
#include "input/ConnectControllerPanel.h"
#include "input/ControllerButtonLabel.h"
#include "input/ControllerButtonPositions.h"
#include "input/ControllerDetect.h"
#include "persistence/DesktopPlatform.h"
#include "tests/input/GlyphTestKit.h"
#include "tests/ui/LocalisationFixture.h"
#include "ui/localisation/Localization/Language.h"

namespace inputtest {
namespace {

using engine::DeviceManager;
using engine::DeviceStyle;
using engine::InputControlType;
using engine::LogLevel;
using engine::Vec3;
using GlobalEnums::GamepadType;
using GlobalEnums::HeroActionButton;

// Made inactive, so that its components are created and enabled when it is switched on.
engine::SceneObject& Inactive(std::string_view name) {
  engine::SceneObject& object = engine::SceneObject::Create(name);
  // Has to come before the first AddComponent; on an active object a component would be enabled
  // with its fields still at their defaults.
  object.SetActive(false);
  return object;
}

// ---- Prompts ----

class PromptTest : public GlyphTest {
 protected:
  void SetUp() override {
    GlyphTest::SetUp();
    // Creates the UIManager with its sprites and steps a frame, so prompts added by a test find a
    // complete set.
    StartSkins();
  }

  // A prompt with a picture, a label and its box; enabled in the call.
  ActionButtonIcon& AddPrompt(HeroActionButton action, bool liveUpdate = false, bool controllerOnly = false) {
    engine::SceneObject& object = Inactive("Prompt_A");
    // The picture ends up on the SpriteDraw beside the icon, which is also where Picture() reads
    // it back.
    object.AddComponent<engine::SpriteDraw>();
    ActionButtonIcon& icon = object.AddComponent<ActionButtonIcon>();
    icon.label = engine::Ref<engine::TextLabel>(&object.AddComponent<engine::TextLabel>());
    icon.textContainer = engine::Ref<engine::TextBox>(&object.AddComponent<engine::TextBox>());
    icon.action = action;
    icon.liveUpdate = liveUpdate;
    icon.showForControllerOnly = controllerOnly;
    // The icon draws for the first time here. Fields changed later show only after another
    // refresh, as the tests below make explicit.
    object.SetActive(true);
    return icon;
  }

  static std::string Picture(const ActionButtonIcon& icon) {
    return NameOf(icon.Object().Get<engine::SpriteDraw>()->sprite);
  }
};

// One keyboard cap: the sprite and text expected for the action's binding, the size of the text
// box, and the limits between which the label sizes its font.
struct CapCase {
  HeroActionButton action;
  const char* picture;
  const char* text;
  float width, height, fontMin, fontMax;
};

// The cap follows from the bound key. A single letter gets the square cap and a 0.8 by 0.8 box, a
// named key such as Tab the flatter 1.4 by 0.7 rectangle, and an action without any binding the
// blank cap with the text None.
TEST_F(PromptTest, TheLabelBoxAndFontRangeFollowTheKindOfCap) {
  // Defaults: jump on Z, quick map on Tab; the left pane loses its key.
  handler->inputActions->paneLeft.ClearBindings();
  const CapCase cases[] = {
      {HeroActionButton::JUMP, "squareKey", "Z", 0.8f, 0.8f, 2.75f, 5.07f},
      {HeroActionButton::QUICK_MAP, "rectangleKey", "Tab", 1.4f, 0.7f, 3.35f, 5.07f},
      {HeroActionButton::MENU_PANE_LEFT, "blankKey", "None", 1.685f, 0.6f, 4.0f, 9.5f},
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.text);
    // A new object for each row, so no box size or font range is carried over from the row before.
    ActionButtonIcon& icon = AddPrompt(c.action);
    EXPECT_EQ(Picture(icon), c.picture);
    EXPECT_EQ(icon.label->text, c.text);
    EXPECT_TRUE(icon.label->autoSize);
    EXPECT_FLOAT_EQ(icon.label->fontSizeMin, c.fontMin);
    EXPECT_FLOAT_EQ(icon.label->fontSizeMax, c.fontMax);
    EXPECT_FLOAT_EQ(icon.textContainer->size.x, c.width);
    EXPECT_FLOAT_EQ(icon.textContainer->size.y, c.height);
  }
}

// Only key caps carry text, so a controller picture clears the label but leaves the box size
// alone. The box and the label are first given values of their own, 3 by 2 and "old", so that a
// kept value can be told from a default and a cleared text from one that was empty all along.
TEST_F(PromptTest, AControllerPictureEmptiesTheLabelAndKeepsTheBox) {
  engine::InputDevice& pad = DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::PlayStation4);
  Step1();
  // Attaching a pad does not change the pictures yet; its first press makes it the device in use.
  Tap(pad, InputControlType::Action1);
  ActionButtonIcon& icon = AddPrompt(HeroActionButton::INVENTORY);
  icon.textContainer->size = {3.0f, 2.0f};
  icon.label->text = "old";
  icon.RefreshButtonIcon();
  EXPECT_EQ(Picture(icon), "touchpadButton");
  EXPECT_EQ(icon.label->text, "");
  EXPECT_FLOAT_EQ(icon.textContainer->size.x, 3.0f);
  EXPECT_FLOAT_EQ(icon.textContainer->size.y, 2.0f);
}

// Both prompts begin with the square cap for Z. The press on the pad redraws the live one as "a",
// while the fixed one goes on showing the key until something makes it draw again.
TEST_F(PromptTest, OnlyLivePromptsFollowADeviceChange) {
  ActionButtonIcon& fixed = AddPrompt(HeroActionButton::JUMP);
  ActionButtonIcon& live = AddPrompt(HeroActionButton::JUMP, true);
  int liveUpdates = 0;
  live.OnIconUpdate.Add([&] { ++liveUpdates; });
  engine::InputDevice& pad = DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::XboxOne);
  Step1();
  Tap(pad, InputControlType::Action1);
  EXPECT_EQ(Picture(live), "a");
  // Only a lower bound, so a prompt may redraw more than once for a single press.
  EXPECT_GE(liveUpdates, 1);
  EXPECT_EQ(Picture(fixed), "squareKey") << "kept until refreshed or enabled again";
  // Switching off and on runs the enable path again, which draws for the device in use by now.
  fixed.Object().SetActive(false);
  fixed.Object().SetActive(true);
  EXPECT_EQ(Picture(fixed), "a");
}

// Hiding works through the local scale: (0, 0, 0) while hidden, the remembered scale while shown.
// The prompt goes on listening at scale zero, which is how the pad's press can bring it back. A
// mouse as the last source counts as shown; a key press hides the prompt.
TEST_F(PromptTest, AControllerOnlyPromptHidesForTheKeyboardAndKeepsItsScaleForTheMouse) {
  engine::InputDevice& pad = DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::XboxOne);
  Step1();
  engine::SceneObject& object = Inactive("Prompt_B");
  // Built by hand because the scale has to be set before enabling, which already shrinks the
  // prompt to zero. The value 2 shows that the old scale is restored and not simply reset to 1.
  object.Transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  object.AddComponent<engine::SpriteDraw>();
  ActionButtonIcon& icon = object.AddComponent<ActionButtonIcon>();
  icon.action = HeroActionButton::JUMP;
  icon.liveUpdate = true;
  icon.showForControllerOnly = true;
  object.SetActive(true);
  EXPECT_EQ(object.Transform().LocalScale(), Vec3(0.0f, 0.0f, 0.0f)) << "nothing used yet hides it";

  Tap(pad, InputControlType::Action1);
  EXPECT_EQ(object.Transform().LocalScale(), Vec3(2.0f, 2.0f, 1.0f)) << "back at the scale it had first";

  // The source is written straight into the handler instead of coming from a real click, so the
  // refresh is called by hand.
  handler->lastActiveController = engine::BindingSourceType::MouseBindingSource;
  icon.RefreshButtonIcon();
  EXPECT_EQ(object.Transform().LocalScale(), Vec3(2.0f, 2.0f, 1.0f));
  // No refresh is needed after a real key press, since the prompt is live.
  Tap(engine::Key::Z);
  EXPECT_EQ(object.Transform().LocalScale(), Vec3(0.0f, 0.0f, 0.0f));
}

// The text has to match an enumerator's name exactly, case included, and a number is not taken as
// a value. A refused text is logged and leaves the action as it was.
TEST_F(PromptTest, SetActionStringTakesMemberNamesOnly) {
  ActionButtonIcon& icon = AddPrompt(HeroActionButton::QUICK_MAP);
  icon.SetActionString("JUMP");
  EXPECT_EQ(icon.action, HeroActionButton::JUMP);
  // A name that is accepted also redraws at once: the rectangle for Tab has become the square for
  // Z without a separate refresh.
  EXPECT_EQ(Picture(icon), "squareKey");
  for (const char* name : {"BOGUS", "jump", "99", ""}) {
    SCOPED_TRACE(name);
    // Cleared for each name, so a message left by the name before cannot satisfy the check.
    log.Clear();
    icon.SetActionString(name);
    EXPECT_EQ(icon.action, HeroActionButton::JUMP);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("SetAction couldn't convert ") + name));
  }
}

// When no skin can be found for the source, the refresh logs the action's name and returns with
// the old sprite in place, here the square cap drawn when the prompt was enabled.
TEST_F(PromptTest, NoSkinLogsTheButtonAndKeepsThePicture) {
  ActionButtonIcon& icon = AddPrompt(HeroActionButton::DASH);
  handler->lastActiveController = engine::BindingSourceType::UnknownDeviceBindingSource;
  icon.RefreshButtonIcon();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't get button skin for DASH"));
  EXPECT_EQ(Picture(icon), "squareKey");
}

// ---- The controller menu's picture ----

class ControllerMenuTest : public GlyphTest {
 protected:
  void SetUp() override {
    GlyphTest::SetUp();
    StartSkins();
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    // Selecting the apply button after a pad is lost goes through UiEventSystem::Current(), so an
    // event system has to exist by then.
    canvas.AddComponent<engine::UiEventSystem>();
    engine::SceneObject& promptObject = engine::SceneObject::Create("ConnectPrompt");
    // Plain pointers are enough here, since the components belong to their scene objects.
    prompt = &promptObject.AddComponent<engine::UiCanvasGroup>();
    remap = &engine::SceneObject::Create("RemapButton").AddComponent<engine::UiButton>();
    apply = &engine::SceneObject::Create("ApplyButton").AddComponent<engine::UiButton>();
  }

  // The menu's picture with images in this order; enabled in the call.
  ControllerDetect& AddDetect(const std::vector<ControllerImage>& images) {
    engine::SceneObject& object = Inactive("ControllerPicture");
    // A starting height other than zero shows that an image's offsetY is added to it and does not
    // replace it.
    object.AddComponent<engine::UiRect>().anchoredPosition = {0.0f, 40.0f};
    object.AddComponent<engine::UiImage>();
    ControllerDetect& detect = object.AddComponent<ControllerDetect>();
    detect.controllerPrompt = engine::Ref<engine::UiCanvasGroup>(prompt);
    detect.remapButton = engine::Ref<engine::UiSelectable>(remap);
    detect.applyButton = engine::Ref<engine::UiSelectable>(apply);
    // The order counts: the first entry shows while no pad is attached, and among entries for the
    // same family the earliest that fits the platform wins.
    detect.controllerImages = images;
    object.SetActive(true);
    return detect;
  }

  // Builds an entry with a sprite and a label group of its own. `platforms` is a mask in which bit
  // n stands for the PlatformId with value n; 0 sets no limit.
  ControllerImage Image(GamepadType type, const std::string& name, int64_t platforms = 0) {
    ControllerImage image;
    image.gamepadType = type;
    image.platformSpecific = platforms;
    image.sprite = GlyphTest::Picture(name);
    image.buttonPositions = engine::Ref<ControllerButtonPositions>(
        &engine::SceneObject::Create("Labels_" + name).AddComponent<ControllerButtonPositions>());
    image.displayScale = 1.5f;
    image.offsetY = -10.0f;
    return image;
  }

  // AddDetect does not set controllerImage, so the component has to have found it by itself; call
  // this only for a picture that has been enabled.
  static std::string Shown(const ControllerDetect& detect) { return NameOf(detect.controllerImage->sprite); }
  static bool LabelsShown(const ControllerImage& image) { return image.buttonPositions->Object().OwnActive(); }

  engine::UiCanvasGroup* prompt = nullptr;
  engine::UiButton* remap = nullptr;
  engine::UiButton* apply = nullptr;
};

// The prompt starts out hidden in three ways, by alpha, by interactable and by its object's
// switch, so the checks show that each of them is turned round. The first picture stands in for
// the missing pad, with no labels over it.
TEST_F(ControllerMenuTest, WithoutAControllerTheFirstPictureAndTheConnectPromptShow) {
  const std::vector<ControllerImage> images = {Image(GamepadType::XBOX_ONE, "pad_one"),
                                               Image(GamepadType::PS4, "pad_two")};
  prompt->alpha = 0.0f;
  prompt->interactable = false;
  prompt->Object().SetActive(false);
  ControllerDetect& detect = AddDetect(images);
  EXPECT_EQ(Shown(detect), "pad_one");
  EXPECT_TRUE(prompt->Object().OwnActive());
  EXPECT_FLOAT_EQ(prompt->alpha, 1.0f);
  EXPECT_TRUE(prompt->interactable);
  EXPECT_FALSE(remap->Object().OwnActive());
  EXPECT_FALSE(LabelsShown(detect.controllerImages[0]));
  EXPECT_FALSE(LabelsShown(detect.controllerImages[1]));
}

// The pad arrives after the picture was enabled and no frame is stepped, so the picture has to
// change within the attach call itself.
TEST_F(ControllerMenuTest, APadShowsItsFamilysPictureAndLabels) {
  ControllerDetect& detect = AddDetect({Image(GamepadType::XBOX_ONE, "pad_one"), Image(GamepadType::PS4, "pad_two")});
  DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::PlayStation3);
  EXPECT_EQ(Shown(detect), "pad_two") << "the older PlayStation pad is drawn as the newer one";
  EXPECT_TRUE(LabelsShown(detect.controllerImages[1]));
  EXPECT_FALSE(LabelsShown(detect.controllerImages[0]));
  EXPECT_FALSE(prompt->Object().OwnActive());
  EXPECT_FLOAT_EQ(prompt->alpha, 0.0f);
  EXPECT_TRUE(remap->Object().OwnActive());
  // displayScale goes to x and y only; z stays 1.
  EXPECT_EQ(detect.Transform().LocalScale(), Vec3(1.5f, 1.5f, 1.0f));
  // 40 at the start plus the image's offset of -10.
  EXPECT_FLOAT_EQ(detect.Object().Get<engine::UiRect>()->anchoredPosition.y, 30.0f);
}

// The first entry has the right family, but its mask lacks the Linux bit. The third would fit as
// well, yet the second stands before it and is taken.
TEST_F(ControllerMenuTest, APictureForOtherPlatformsIsSkipped) {
  engine::App::SetPlatform(engine::PlatformId::LinuxPlayer);
  // The 1 is widened before the shift, so the mask is formed in 64 bits and not in the width of an
  // int.
  const int64_t windowsOnly = int64_t{1} << static_cast<int>(engine::PlatformId::WindowsPlayer);
  const int64_t linuxOnly = int64_t{1} << static_cast<int>(engine::PlatformId::LinuxPlayer);
  ControllerDetect& detect =
      AddDetect({Image(GamepadType::XBOX_ONE, "windows_pad", windowsOnly),
                 Image(GamepadType::XBOX_ONE, "linux_pad", linuxOnly), Image(GamepadType::XBOX_ONE, "any_pad")});
  DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::XboxOne);
  EXPECT_EQ(Shown(detect), "linux_pad");
}

TEST_F(ControllerMenuTest, AFamilyWithoutPictureLeavesThePictureAndHidesTheLabels) {
  ControllerDetect& detect = AddDetect({Image(GamepadType::XBOX_ONE, "pad_one")});
  DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::XboxOne);
  // The labels must be on at this point, or the last check would hold without ShowController
  // having done anything.
  ASSERT_TRUE(LabelsShown(detect.controllerImages[0]));
  // Without an entry for the family the old sprite stays, but its labels go, as they belong to the
  // pad shown before.
  detect.ShowController(GamepadType::SWITCH_PRO_CONTROLLER);
  EXPECT_EQ(Shown(detect), "pad_one");
  EXPECT_FALSE(LabelsShown(detect.controllerImages[0]));
}

// Detaching leads back to the state without a pad. The remap button is switched off on the way, so
// the selection goes to the apply button, which stays available.
TEST_F(ControllerMenuTest, LosingThePadAsksForOneAndSelectsApply) {
  ControllerDetect& detect = AddDetect({Image(GamepadType::XBOX_ONE, "pad_one"), Image(GamepadType::PS4, "pad_two")});
  engine::InputDevice& pad = DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::PlayStation4);
  ASSERT_EQ(Shown(detect), "pad_two");
  DeviceManager::Detach(pad);
  EXPECT_EQ(Shown(detect), "pad_one");
  EXPECT_TRUE(prompt->Object().OwnActive());
  EXPECT_FALSE(remap->Object().OwnActive());
  EXPECT_EQ(engine::UiEventSystem::Current()->Selected(), &apply->Object());

  // Disabling has to end the listening; otherwise Pad_B, of the second entry's family, would turn
  // the picture to "pad_two".
  detect.Object().SetActive(false);
  DeviceManager::AttachTestDevice("Pad_B", DeviceStyle::PlayStation4);
  EXPECT_EQ(Shown(detect), "pad_one") << "a disabled picture no longer listens";
}

// ---- The labels over the picture ----

// With a "MainMenu" sheet in English, so that each label reads a text of its own.
class ControllerLabelTest : public GlyphTest {
 protected:
  // Points the engine at a data folder below the test's own persistent folder. Write() builds its
  // paths from `dataFolder_`, so this has to run before the first Write().
  engine::EngineConfig Config() override {
    engine::EngineConfig config = GlyphTest::Config();
    dataFolder_ = PersistentFolder() + "/data";
    config.dataFolder = dataFolder_;
    return config;
  }

  void SetUp() override {
    GlyphTest::SetUp();
    // Both files have to be in place before SwitchLanguage loads them. With the system language
    // turned off, the machine that runs the tests has no influence on the texts.
    Write("Languages/LocalizationSettings.json",
          R"({"sheetTitles": ["MainMenu"], "useSystemLanguagePerDefault": false, "defaultLangCode": "EN"})");
    // The file name joins the language code and the sheet title from the settings. Sheets are
    // stored enciphered, so the plain pairs go through Encipher first.
    Write("Languages/EN_MainMenu.txt",
          localisationtest::Encipher(localisationtest::Document({{"CTRL_UNMAPPED", "Unmapped"},
                                                                 {"BUTTON_JUMP", "Jump"},
                                                                 {"BUTTON_DASH", "Dash"},
                                                                 {"CTRL_PAUSE", "Pause"}})));
    // A fatal failure in SetUp makes googletest skip the test body, so no label is read without
    // its sheet.
    ASSERT_TRUE(Tolvane::Localization::Language::SwitchLanguage(Tolvane::Localization::LanguageCode::EN));
    StartSkins();
    DeviceManager::AttachTestDevice("Pad_A", DeviceStyle::XboxOne);
    Step1();
  }

  // Returns the text that the label wrote into the UiText beside it. That happens while the object
  // is switched on, so no frame has to be stepped.
  std::string Label(InputControlType button, const std::string& overrideKey = "") {
    engine::SceneObject& object = Inactive("Label_A");
    engine::UiText& text = object.AddComponent<engine::UiText>();
    ControllerButtonLabel& label = object.AddComponent<ControllerButtonLabel>();
    label.controllerButton = button;
    label.overrideLabelKey = overrideKey;
    object.SetActive(true);
    return text.text;
  }

 private:
  void Write(const std::string& relative, std::string_view text) {
    const std::string path = dataFolder_ + "/resources/" + relative;
    // An ofstream creates no folders; without them the file would not open and the text would be
    // lost without a message.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps the enciphered bytes from being changed by newline translation.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

  std::string dataFolder_;
};

// The label goes from the button to the action bound to it and from there to a sheet key, so
// Action1 reads BUTTON_JUMP. A button without such an action reads CTRL_UNMAPPED, and an override
// key skips the lookup altogether.
TEST_F(ControllerLabelTest, LabelsNameTheActionOfTheirButton) {
  EXPECT_EQ(Label(InputControlType::Action1), "Jump");
  EXPECT_EQ(Label(InputControlType::RightTrigger), "Dash");
  EXPECT_EQ(Label(InputControlType::None), "Unmapped");
  EXPECT_EQ(Label(InputControlType::LeftStickButton), "Unmapped") << "no changeable action has it";
  EXPECT_EQ(Label(InputControlType::Action1, "CTRL_PAUSE"), "Pause") << "a fixed key wins";
}

// ---- The connect panel ----

TEST_F(GlyphTest, TheConnectPanelSwitchesItselfOffOnTheDesktop) {
  StartSkins();
  engine::SceneObject& object = engine::SceneObject::Create("ConnectPanel");
  engine::UiCanvasGroup& group = object.AddComponent<engine::UiCanvasGroup>();
  // Halfway between the ends, so a fade in either direction would be noticed.
  group.alpha = 0.5f;
  ConnectControllerPanel& panel = object.AddComponent<ConnectControllerPanel>();
  // Setting this after AddComponent is early enough, since the panel starts in the first frame
  // stepped below.
  panel.canvasGroup = engine::Ref<engine::UiCanvasGroup>(&group);
  Step1();
  EXPECT_FALSE(panel.Enabled());
  Step1(3);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
}

// A platform that holds the game while `pausing` is set.
class PausingPlatform final : public DesktopPlatform {
 public:
  bool pausing = false;
  // With false here the panel would switch itself off in its first frame, as it does on the
  // desktop.
  bool WillEverPauseOnControllerDisconnected() const override { return true; }
  bool IsPausingOnControllerDisconnected() const override { return pausing; }
};

// Alpha moves by fadeRate times the frame time, towards 1 while the platform holds the game and
// towards 0 afterwards, and stops at either end. Rising: 0 + 0.4 + 0.4 = 0.8 in the first frame,
// then 1.2 cut to 1.
TEST_F(GlyphTest, TheConnectPanelFadesTowardsThePlatformsHold) {
  StartSkins();
  PausingPlatform& platform = engine::SceneObject::Create("PausingPlatform").AddComponent<PausingPlatform>();
  // Has to come before the panel's first frame, in which the panel asks the current platform
  // whether it ever pauses.
  platform.BecomeCurrent();
  platform.pausing = true;
  engine::SceneObject& object = engine::SceneObject::Create("ConnectPanel");
  engine::UiCanvasGroup& group = object.AddComponent<engine::UiCanvasGroup>();
  group.alpha = 0.0f;
  ConnectControllerPanel& panel = object.AddComponent<ConnectControllerPanel>();
  panel.canvasGroup = engine::Ref<engine::UiCanvasGroup>(&group);
  panel.fadeRate = 4.0f;  // 0.4 a frame of 0.1 s
  // The first frame steps twice: once at the start and once in the frame itself.
  const float expected[] = {0.8f, 1.0f, 1.0f};
  for (float alpha : expected) {
    Step1();
    EXPECT_NEAR(group.alpha, alpha, 1e-5f);
  }
  // Still enabled at full alpha, as it has to notice when the hold ends.
  EXPECT_TRUE(panel.Enabled());
  platform.pausing = false;
  // One step a frame by now: 1 - 0.4 = 0.6, then 0.2, then -0.2 cut to 0.
  const float fading[] = {0.6f, 0.2f, 0.0f, 0.0f};
  for (float alpha : fading) {
    Step1();
    EXPECT_NEAR(group.alpha, alpha, 1e-5f) << "lands exactly on 0";
  }
}

}  // namespace
}  // namespace inputtest
