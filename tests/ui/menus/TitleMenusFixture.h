/*
 * Builds a title screen for menu tests and swaps in a platform whose slot answers a test can hold,
 * fix or leave to the desktop implementation. Set-up wires a profile screen, its controls and four
 * linked slots into the UI manager, then hides the screen, so a test starts with unread slots.
 * Tests act on the menus and step frames until a condition holds. The platform's fields are both
 * script and record: answers are written before acting and questions read afterwards.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "foundation/CoreLoop.h"
#include "persistence/GameSettings.h"
#include "persistence/PlayerData.h"
#include "tests/ui/widgets/MenuWidgetsFixture.h"
#include "ui/widgets/ClearSaveButton.h"
#include "ui/widgets/PreselectOption.h"
#include "ui/widgets/SaveProfileHealthBar.h"
#include "ui/widgets/SaveProfileMPSlots.h"
#include "ui/widgets/SaveSlotBackgrounds.h"
#include "ui/widgets/SaveSlotButton.h"

namespace uitest {

// The desktop platform, with the answers of the slot questions under the test's control.
class SlotPlatform : public flowtest::EngagementPlatform {
 public:
  // Slot numbers in the order asked, repeats and held questions included, so a test can tell a
  // fresh read from a remembered one.
  std::vector<int> inUseQuestions;
  // When set, in-use answers wait here until the test releases them.
  bool holdInUseAnswers = false;
  std::vector<std::function<void()>> heldAnswers;
  bool savingAllowed = true;
  // Empty means the desktop platform answers; a value replaces its answer, so false forces a
  // failure without touching the disk.
  std::optional<bool> spaceAnswer;
  std::optional<bool> clearAnswer;
  std::vector<int> newGamesPrepared;
  bool nativeAchievementsDialog = false;
  bool achievementsFetched = true;

  // The question is recorded before it is held or passed on, so a test can see that a slot is
  // being read while its answer is still out.
  void IsSaveSlotInUse(int slotIndex, BoolCallback callback) override {
    inUseQuestions.push_back(slotIndex);
    if (!holdInUseAnswers) {
      DesktopPlatform::IsSaveSlotInUse(slotIndex, std::move(callback));
      return;
    }
    // The desktop question is put off as well, not just its answer, so a released answer tells of
    // the files as they are at release.
    heldAnswers.push_back([this, slotIndex, callback] { DesktopPlatform::IsSaveSlotInUse(slotIndex, callback); });
  }
  void ReleaseAnswers() {
    // The list is emptied before the answers run. An answer may lead the title to ask about the
    // next slot, and while holding is on that question is appended to heldAnswers, which would
    // disturb a loop over the member itself.
    std::vector<std::function<void()>> answers;
    answers.swap(heldAnswers);
    for (auto& answer : answers) answer();
  }
  int Questions(int slotIndex) const {
    int count = 0;
    for (int each : inUseQuestions) count += each == slotIndex ? 1 : 0;
    return count;
  }
  bool IsSavingAllowedByEngagement() const override { return savingAllowed; }
  void EnsureSaveSlotSpace(int slotIndex, BoolCallback callback) override {
    if (!spaceAnswer.has_value()) {
      DesktopPlatform::EnsureSaveSlotSpace(slotIndex, std::move(callback));
      return;
    }
    // The answer is copied now but given on a later turn of the core loop, so the caller continues
    // first and a later change of spaceAnswer does not alter it.
    CoreLoop::InvokeNext([callback, answer = *spaceAnswer] { callback(answer); });
  }
  void ClearSaveSlot(int slotIndex, BoolCallback callback) override {
    if (!clearAnswer.has_value()) {
      DesktopPlatform::ClearSaveSlot(slotIndex, std::move(callback));
      return;
    }
    CoreLoop::InvokeNext([callback, answer = *clearAnswer] { callback(answer); });
  }
  void PrepareForNewGame(int slotIndex) override { newGamesPrepared.push_back(slotIndex); }
  bool HasNativeAchievementsDialog() const override { return nativeAchievementsDialog; }
  bool AreAchievementsFetched() const override { return achievementsFetched; }
};

// The title menus with the profile screen and its four slots, each slot with every part it
// fades, a clear-save entry and a clear prompt. The profile screen starts hidden and the slots
// unread, as they are when the title scene has just started.
class TitleMenusTest : public MenuWidgetsTest {
 protected:
  void SetUp() override {
    MenuWidgetsTest::SetUp();
    slotPlatform = &engine::SceneObject::Create("SlotPlatform").AddComponent<SlotPlatform>();
    engine::SceneObject& screen = engine::SceneObject::Create("SaveProfileScreen");
    profileScreen = &screen.AddComponent<engine::UiCanvasGroup>();
    profileScreen->alpha = 0.0f;
    ui->saveProfileScreen = engine::Ref<engine::UiCanvasGroup>(profileScreen);
    ui->saveProfileTitle = engine::Ref<engine::UiCanvasGroup>(&Group(screen, "Title"));
    controls = &Group(screen, "Controls");
    // Inactive until the menu brings them in; a test takes the moment this flag turns on as the
    // time they appeared.
    controls->Object().SetActive(false);
    ui->saveProfileControls = engine::Ref<engine::UiCanvasGroup>(controls);
    ui->saveProfileTopFleur = engine::Ref<engine::StateAnimator>(&Animator(screen, "TopFleur"));
    ui->saveProfilePreselect = engine::Ref<PreselectOption>(&screen.AddComponent<PreselectOption>());
    engine::SceneObject& slotList = engine::SceneObject::Create("Slots");
    slotList.Transform().SetParent(&screen.Transform(), false);
    ui->saveSlots = engine::Ref<PreselectOption>(&slotList.AddComponent<PreselectOption>());
    // The slots are all made before they are linked, since slot i needs slot i + 1 for its down
    // neighbour. The first has nothing above it and the last nothing below.
    for (int i = 0; i < 4; ++i) slots.push_back(&MakeSlot(slotList, i));
    for (int i = 0; i < 4; ++i) {
      slots[i]->navigation.selectOnUp = engine::Ref<engine::UiSelectable>(i > 0 ? slots[i - 1] : nullptr);
      slots[i]->navigation.selectOnDown = engine::Ref<engine::UiSelectable>(i < 3 ? slots[i + 1] : nullptr);
      slots[i]->SetupNavs();
    }
    ui->slotOne = engine::Ref<SaveSlotButton>(slots[0]);
    ui->slotTwo = engine::Ref<SaveSlotButton>(slots[1]);
    ui->slotThree = engine::Ref<SaveSlotButton>(slots[2]);
    ui->slotFour = engine::Ref<SaveSlotButton>(slots[3]);
    ui->saveSlots->itemToHighlight = engine::Ref<engine::UiSelectable>(slots[0]);
    Frames(1, Step);
    screen.SetActive(false);
    // The screen was calibrated on an earlier run: a new game goes straight to its start.
    manager->gameSettings->overscanAdjusted = 1;
    manager->gameSettings->brightnessAdjusted = 1;
    // Some tests compare the whole log, so nothing logged during set-up may remain.
    log.Clear();
  }

  // The default alpha of 0 makes a part start invisible, so a later 1 shows that the code under
  // test faded it in.
  engine::UiCanvasGroup& Group(engine::SceneObject& parent, const char* name, float alpha = 0.0f) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.Transform().SetParent(&parent.Transform(), false);
    auto& group = object.AddComponent<engine::UiCanvasGroup>();
    group.alpha = alpha;
    return group;
  }

  template <class T>
  T& Child(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.Transform().SetParent(&parent.Transform(), false);
    return object.AddComponent<T>();
  }

  // The index runs from 0 to 3 while names, save files and platform questions count from 1: index
  // 1 gives Slot2, which is asked for as slot 2 and stored in user2.dat.
  SaveSlotButton& MakeSlot(engine::SceneObject& parent, int index) {
    const std::string name = "Slot" + std::to_string(index + 1);
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.Transform().SetParent(&parent.Transform(), false);
    auto& own = object.AddComponent<engine::UiCanvasGroup>();
    auto& slot = object.AddComponent<SaveSlotButton>();
    slot.saveSlot = static_cast<SaveSlotButton::SaveSlot>(index);
    slot.myCanvasGroup = engine::Ref<engine::UiCanvasGroup>(&own);
    auto ref = [](engine::UiCanvasGroup& group) { return engine::Ref<engine::UiCanvasGroup>(&group); };
    slot.slotNumberText = ref(Group(object, "SlotNumber"));
    slot.newGameText = ref(Group(object, "NewGame"));
    slot.saveCorruptedText = ref(Group(object, "Corrupted"));
    slot.loadingText = ref(Group(object, "Loading"));
    slot.loadingText->Object().SetActive(false);
    slot.activeSaveSlot = ref(Group(object, "ActiveSave"));
    slot.backgroundCg = ref(Group(object, "Background"));
    slot.defeatedText = ref(Group(object, "DefeatedText"));
    slot.defeatedBackground = ref(Group(object, "DefeatedBackground"));
    slot.brokenSteelOrb = ref(Group(object, "BrokenOrb"));
    slot.normalSoulOrbCg = ref(Group(object, "NormalOrb"));
    slot.hardcoreSoulOrbCg = ref(Group(object, "SteelOrb"));
    slot.cvSoulOrbCg = ref(Group(object, "BossRushOrb"));
    engine::UiCanvasGroup& clearGroup = Group(object, "ClearSave");
    auto& clearButton = clearGroup.Object().AddComponent<ClearSaveButton>();
    clearButton.saveSlotButton = engine::Ref<SaveSlotButton>(&slot);
    slot.clearSaveButton = ref(clearGroup);
    engine::UiCanvasGroup& prompt = Group(object, "ClearPrompt");
    prompt.interactable = false;
    auto& promptChoice = Child<MenuButton>(prompt.Object(), "No");
    prompt.Object().AddComponent<PreselectOption>().itemToHighlight = engine::Ref<engine::UiSelectable>(&promptChoice);
    slot.clearSavePrompt = ref(prompt);
    engine::SceneObject& blocker = engine::SceneObject::Create("Blocker");
    blocker.Transform().SetParent(&object.Transform(), false);
    blocker.SetActive(false);
    slot.clearSaveBlocker = engine::Ref<engine::SceneObject>(&blocker);
    slot.topFleur = engine::Ref<engine::StateAnimator>(&Animator(object, "Fleur"));
    slot.highlight = engine::Ref<engine::StateAnimator>(&Animator(object, "Highlight"));
    slot.geoText = engine::Ref<engine::UiText>(&Child<engine::UiText>(object, "Geo"));
    slot.locationText = engine::Ref<engine::UiText>(&Child<engine::UiText>(object, "Location"));
    slot.playTimeText = engine::Ref<engine::UiText>(&Child<engine::UiText>(object, "PlayTime"));
    slot.completionText = engine::Ref<engine::UiText>(&Child<engine::UiText>(object, "Completion"));
    slot.geoIcon = engine::Ref<engine::UiImage>(&Child<engine::UiImage>(object, "GeoIcon"));
    slot.background = engine::Ref<engine::UiImage>(&Child<engine::UiImage>(object, "AreaPicture"));
    auto& masks = Child<SaveProfileHealthBar>(object, "Masks");
    for (int i = 0; i < 9; ++i) Child<engine::UiImage>(masks.Object(), "Mask");
    // The units are collected after the children are added. Nine masks are more than the 5 and 7
    // that the summaries ask for, so hidden ones can be checked as well.
    masks.CollectUnits();
    slot.healthSlots = engine::Ref<SaveProfileHealthBar>(&masks);
    auto& vessels = Child<SaveProfileMPSlots>(object, "Vessels");
    for (int i = 0; i < 3; ++i) Child<engine::UiImage>(vessels.Object(), "Vessel");
    vessels.CollectUnits();
    slot.mpSlots = engine::Ref<SaveProfileMPSlots>(&vessels);
    return slot;
  }

  // Writes a save of the live records into slot 1 to 4.
  void SaveInto(int slotIndex) {
    std::optional<bool> saved;
    manager->SaveGame(slotIndex, [&](bool ok) { saved = ok; });
    Frames(3, Step);
    // A failed ASSERT leaves this helper only; the calling test runs on unless it checks for the
    // failure.
    ASSERT_EQ(saved, std::optional<bool>(true));
  }

  // Frames until the condition holds; false when `limit` frames pass first.
  bool RunUntil(const std::function<bool()>& condition, int limit = 2000) {
    // The condition is tested before each frame and once more after the last, so a limit of 5
    // allows 5 frames and 6 tests, and a condition already true costs no frame.
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Frames(1, Step);
    }
    return condition();
  }

  // Both parts are needed: menuState can change at the start of a transition, while the menus
  // still fade.
  bool RunUntilMenu(GlobalEnums::MainMenuState state) {
    return RunUntil([&] { return ui->menuState == state && !ui->IsAnimatingMenus(); });
  }

  // Looks at the group's own active flag, not its parents', and wants full alpha, so a
  // half-finished fade does not count.
  static bool Showing(const engine::Ref<engine::UiCanvasGroup>& group) {
    const engine::UiCanvasGroup* target = group.Get();
    return target != nullptr && target->Object().OwnActive() && target->alpha >= 1.0f;
  }

  engine::UiEventData data;
  SlotPlatform* slotPlatform = nullptr;
  engine::UiCanvasGroup* profileScreen = nullptr;
  engine::UiCanvasGroup* controls = nullptr;
  std::vector<SaveSlotButton*> slots;
};

}  // namespace uitest
