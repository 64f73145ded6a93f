/*
 * Checks the title menus from outside: a test enters a menu or submits a slot, steps frames until
 * the change is over, and compares slot states, selection, log and the questions the platform
 * received. Behind the slot tests lies one path: the profile menu reads the slots in turn through
 * the platform, the answers settle their file states, and those decide what a slot shows. Step is
 * 0.02 s, so frame counts stand for seconds. The last part adds a data folder with a language
 * sheet to check place names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "persistence/GameConfig.h"
#include "persistence/Platform.h"
#include "tests/ui/LocalisationFixture.h"
#include "tests/ui/menus/TitleMenusFixture.h"
#include "ui/menus/MainMenuOptions.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/menus/StartGameEventTrigger.h"

using GlobalEnums::MainMenuState;
using engine::LogLevel;
using FileState = SaveSlotButton::SaveFileStates;
using SlotState = SaveSlotButton::SlotState;

namespace uitest {
namespace {

// Measures when each slot leaves HIDDEN and when the controls turn active, counted from the call
// that opens the menu. The slots are read beforehand, so the delays seen are the menu's own and
// not those of a read.
TEST_F(TitleMenusTest, TheSlotsAppearInTurnAndTheControlsAfterThem) {
  // Slots read at start (the platform preloads) are shown at once when the menu opens.
  for (SaveSlotButton* slot : slots) slot->Prepare(manager, false);
  Frames(3, Step);
  const double step = 0.005;
  Frames(1, step);
  const double start = engine::Time::NowDouble();
  ui->UIGoToProfileMenu();
  EXPECT_TRUE(UIManager::IsSaveProfileMenu());
  std::vector<std::optional<double>> shown(4);
  std::optional<double> controlsShown;
  // At 5 ms a frame, 600 frames cap the wait at 3 s. The expected total is 5 x 0.165 + 0.695 =
  // 1.52 s, plus at most a frame for each wait.
  for (int i = 0; i < 600 && !controlsShown; ++i) {
    Frames(1, step);
    const double now = engine::Time::NowDouble() - start;
    for (int s = 0; s < 4; ++s) {
      if (!shown[s] && slots[s]->state() != SlotState::HIDDEN) shown[s] = now;
    }
    if (controls->Object().OwnActive()) controlsShown = now;
  }
  // Each wait resumes in the first frame at or past its end, so each may run a frame long.
  const double frame = step + 1e-6;
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    ASSERT_TRUE(shown[s].has_value());
    const double since = s == 0 ? 0.0 : *shown[s - 1];
    // Centred half a frame late with half a frame of tolerance: a gap of 0.165 to 0.170 s passes,
    // one shorter than the wait itself does not.
    EXPECT_NEAR(*shown[s] - since, 0.165 + frame / 2, frame / 2 + 1e-6);
    EXPECT_EQ(slots[s]->state(), SlotState::EMPTY_SLOT);
  }
  // The fourth slot is followed by its own 0.165 s, then the controls wait 0.695 s of real time.
  ASSERT_TRUE(controlsShown.has_value());
  // Two waits lie between, so up to two frames are added: 0.860 to 0.870 s passes.
  EXPECT_NEAR(*controlsShown - *shown[3], 0.165 + 0.695 + frame, frame + 1e-6);
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  EXPECT_FALSE(UIManager::IsSaveProfileMenu());
  EXPECT_TRUE(input->acceptingInput);
}

// A stored index names a slot only from 1 to 4; 0, 7 and -2 fall outside and lead to slot one. A
// stored 3 picks slots[2], as the vector counts from 0.
TEST_F(TitleMenusTest, TheLastProfileIndexChoosesTheSlotToHighlight) {
  struct Row {
    int stored;
    int expectedSlot;
  };
  for (const Row row : {Row{0, 1}, Row{7, 1}, Row{-2, 1}, Row{1, 1}, Row{2, 2}, Row{3, 3}, Row{4, 4}}) {
    SCOPED_TRACE(row.stored);
    slotPlatform->LocalSharedData().SetInt("lastProfileIndex", row.stored);
    ui->menuState = MainMenuState::LOGO;
    ui->UIGoToProfileMenu();
    ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
    EXPECT_EQ(ui->saveProfilePreselect->itemToHighlight.Get(), slots[row.expectedSlot - 1]);
  }
}

// Reads are counted by the in-use questions. The first visit asks four, the second none, and after
// one cleared cache the third asks one more, for slot 2, making five.
TEST_F(TitleMenusTest, ASlotIsReadOnceOverTwoVisitsAndAgainAfterClearCache) {
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  EXPECT_EQ(slotPlatform->inUseQuestions, (std::vector<int>{1, 2, 3, 4})) << "one at a time, in order";
  ui->UIGoToMainMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::MAIN_MENU));
  // Leaving hides the slots but keeps what was read, which is why the next visit can show them
  // without a question.
  for (SaveSlotButton* slot : slots) EXPECT_EQ(slot->state(), SlotState::HIDDEN);
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  EXPECT_EQ(slotPlatform->inUseQuestions.size(), 4u) << "the second visit reads nothing";

  slots[1]->ClearCache();
  ui->UIGoToMainMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::MAIN_MENU));
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  EXPECT_EQ(slotPlatform->Questions(2), 2);
  EXPECT_EQ(slotPlatform->inUseQuestions.size(), 5u);
}

// One slot for each outcome of a read: a normal save, no file, a save with permadeathMode 2, and a
// file that cannot be understood.
TEST_F(TitleMenusTest, SlotsShowWhatTheirFilesHold) {
  manager->playerData->geo = 321;
  SaveInto(1);
  manager->playerData->permadeathMode = 2;
  SaveInto(3);
  ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Combine(PersistentFolder(), "user4.dat"), "not a save"));
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  Frames(60, Step);
  EXPECT_EQ(slots[0]->state(), SlotState::SAVE_PRESENT);
  EXPECT_EQ(slots[0]->geoText->text, "321");
  EXPECT_TRUE(Showing(slots[0]->activeSaveSlot));
  EXPECT_EQ(slots[1]->state(), SlotState::EMPTY_SLOT);
  EXPECT_TRUE(Showing(slots[1]->newGameText));
  EXPECT_EQ(slots[2]->state(), SlotState::DEFEATED);
  EXPECT_TRUE(Showing(slots[2]->defeatedText));
  EXPECT_EQ(slots[3]->state(), SlotState::CORRUPTED);
  EXPECT_TRUE(Showing(slots[3]->saveCorruptedText));
  EXPECT_EQ(slots[0]->navigation.selectOnRight.Get(), slots[0]->clearSaveButton->Object().Get<engine::UiSelectable>());
  EXPECT_EQ(slots[1]->navigation.selectOnRight.Get(), nullptr) << "an empty slot has nothing to clear";
}

// Holding the answer keeps the slot in the middle of its read, which makes the input lock visible.
// Without the hold the read could be over before the lock is checked.
TEST_F(TitleMenusTest, ACorruptedSlotRetriesOncePerSubmitWithInputStopped) {
  ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Combine(PersistentFolder(), "user1.dat"), "not a save"));
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  ASSERT_EQ(slots[0]->saveFileState, FileState::Corrupted);
  for (int submit = 1; submit <= 2; ++submit) {
    SCOPED_TRACE(submit);
    slotPlatform->holdInUseAnswers = true;
    slots[0]->OnSubmit(data);
    // Opening the menu asked once and each submit adds one: 2 after the first, 3 after the second.
    // A retry that repeated itself during the frames below would show in these counts.
    EXPECT_EQ(slotPlatform->Questions(1), 1 + submit);
    EXPECT_FALSE(input->acceptingInput) << "no input while the slot is read";
    Frames(5, Step);
    EXPECT_FALSE(input->acceptingInput);
    slotPlatform->holdInUseAnswers = false;
    slotPlatform->ReleaseAnswers();
    ASSERT_TRUE(RunUntil([&] { return slots[0]->saveFileState != FileState::OperationInProgress; }));
    Frames(2, Step);
    EXPECT_TRUE(input->acceptingInput);
    EXPECT_EQ(slots[0]->saveFileState, FileState::Corrupted);
  }
  EXPECT_EQ(slotPlatform->Questions(1), 3);
}

TEST_F(TitleMenusTest, TheLoadingTextShowsOnlyAfterFiveSecondsOfRealTime) {
  profileScreen->Object().SetActive(true);
  slotPlatform->holdInUseAnswers = true;
  slots[0]->Prepare(manager, false);
  slots[1]->Prepare(manager, false);
  ASSERT_EQ(slots[0]->state(), SlotState::OPERATION_IN_PROGRESS);
  // The clock runs while the game clock is stopped: only real time counts.
  engine::Time::SetTimeScale(0.0f);
  // The fleur comes first (0.2 s), then the five seconds.
  Frames(255, Step);  // 5.1 s
  // The text is due after 0.2 + 5 = 5.2 s, between this check at 5.1 s and the next at 5.3 s.
  EXPECT_FALSE(slots[0]->loadingText->Object().OwnActive());
  Frames(10, Step);  // 5.3 s
  EXPECT_TRUE(slots[0]->loadingText->Object().OwnActive()) << "a read slower than 5 s shows the text";
  engine::Time::SetTimeScale(1.0f);

  // A read that answers before then cancels the pending text.
  slotPlatform->holdInUseAnswers = false;
  // The answers for the first two slots are dropped without being run; from here on only the third
  // slot is looked at.
  slotPlatform->heldAnswers.clear();
  slots[2]->Prepare(manager, false);
  Frames(50, Step);
  EXPECT_EQ(slots[2]->state(), SlotState::EMPTY_SLOT);
  Frames(300, Step);
  EXPECT_FALSE(slots[2]->loadingText->Object().OwnActive());
}

TEST_F(TitleMenusTest, ADefeatedSaveOpensTheClearPromptInsteadOfLoading) {
  manager->playerData->permadeathMode = 2;
  SaveInto(1);
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  ASSERT_EQ(slots[0]->state(), SlotState::DEFEATED);
  // Selected on purpose, so that the empty selection after the submit is the submit's doing.
  events->SetSelected(&slots[0]->Object());
  slots[0]->OnSubmit(data);
  EXPECT_EQ(Selected(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return Showing(slots[0]->clearSavePrompt) && input->acceptingInput; }));
  EXPECT_EQ(slots[0]->state(), SlotState::CLEAR_PROMPT);
  EXPECT_FALSE(slots[0]->interactable);
  EXPECT_TRUE(slots[0]->clearSaveBlocker->OwnActive());
  EXPECT_TRUE(slots[0]->clearSavePrompt->interactable);
  EXPECT_EQ(ui->menuState, MainMenuState::SAVE_PROFILES) << "no load began";
  // The submit stores the slot as the last one used even though it only opened the prompt, so the
  // next visit would highlight it.
  EXPECT_EQ(slotPlatform->LocalSharedData().GetInt("lastProfileIndex", 0), 1);
}

TEST_F(TitleMenusTest, ClearingFromThePromptLeavesTheEmptySlotSelectedButNotInteractable) {
  SaveInto(2);
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  SaveSlotButton& slot = *slots[1];
  ASSERT_EQ(slot.state(), SlotState::SAVE_PRESENT);
  // The clear-save entry beside the slot opens the prompt.
  slot.clearSaveButton->Object().Get<ClearSaveButton>()->OnSubmit(data);
  ASSERT_TRUE(RunUntil([&] { return slot.state() == SlotState::CLEAR_PROMPT && input->acceptingInput; }));
  Frames(30, Step);
  slot.ClearSaveFile();
  // Checked without a frame in between: the file state and the summary are dropped in the call
  // itself, while the display follows over the next frames.
  EXPECT_EQ(slot.saveFileState, FileState::Empty);
  EXPECT_EQ(slot.saveStats, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Selected() == &slot.Object() && input->acceptingInput; }));
  EXPECT_EQ(slot.state(), SlotState::EMPTY_SLOT);
  EXPECT_FALSE(slot.interactable);
  // The slot still catches the pointer, and the submit further down works too, so interactable
  // alone does not tell whether a slot can be used.
  EXPECT_TRUE(slot.myCanvasGroup->blocksPointer);
  EXPECT_FALSE(slot.clearSaveBlocker->OwnActive());
  EXPECT_FALSE(slot.clearSavePrompt->interactable);
  EXPECT_TRUE(Showing(slot.newGameText));
  EXPECT_FALSE(engine::Files::FileExists(engine::Files::Combine(PersistentFolder(), "user2.dat")));
  // Still a slot: a submit starts a new game in it.
  slot.OnSubmit(data);
  EXPECT_EQ(manager->profileID, 2);
  ASSERT_TRUE(RunUntil([&] { return !slotPlatform->newGamesPrepared.empty(); }));
  EXPECT_EQ(slotPlatform->newGamesPrepared, (std::vector<int>{2}));
  slot.ResetButton(manager);
  EXPECT_TRUE(slot.interactable);
}

TEST_F(TitleMenusTest, AFailedClearReadsTheSlotAgain) {
  SaveInto(1);
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  // The refused clear leaves the save on disk, as this platform then answers without touching
  // files. The slot shows empty first and must correct itself by a second read, or an existing
  // save would look like a free slot.
  slotPlatform->clearAnswer = false;
  slots[0]->ClearSaveFile();
  EXPECT_EQ(slots[0]->saveFileState, FileState::Empty) << "shown empty at once";
  ASSERT_TRUE(RunUntil([&] { return slots[0]->saveFileState == FileState::LoadedStats; }));
  EXPECT_EQ(slotPlatform->Questions(1), 2);
  EXPECT_NE(slots[0]->saveStats, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Save slot 1 could not be cleared; reading it again"));
  ASSERT_TRUE(RunUntil([&] { return slots[0]->state() == SlotState::SAVE_PRESENT; }));
}

TEST_F(TitleMenusTest, ARequestForTheStateReachedDoesNothing) {
  profileScreen->Object().SetActive(true);
  // Verbose mode logs the changes of state, so an empty log later shows that none took place.
  slots[0]->verboseMode = true;
  slots[0]->Prepare(manager, false);
  ASSERT_TRUE(RunUntil([&] { return slots[0]->state() == SlotState::EMPTY_SLOT; }));
  Frames(60, Step);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Slot1 SetState: HIDDEN -> OPERATION_IN_PROGRESS"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Slot1 SetState: OPERATION_IN_PROGRESS -> EMPTY_SLOT"));
  log.Clear();
  // The half alpha serves as a marker: a second fade of this text would move it away from 0.5
  // within the frames below.
  slots[0]->newGameText->alpha = 0.5f;
  slots[0]->ShowRelevantModeForSaveFileState();
  Frames(30, Step);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(slots[0]->newGameText->alpha, 0.5f) << "nothing faded again";
  // The prompt's "no" does nothing unless the prompt is up.
  slots[0]->CancelClearSave();
  Frames(30, Step);
  EXPECT_TRUE(log.Entries().empty());
}

// A slot reads its up and down neighbours from the navigation the scene gave it, whatever its
// mode, and keeps the scene's transition.
TEST_F(TitleMenusTest, ASlotKeepsTheScenesNeighboursAndTransitionAtCreation) {
  // Created inactive, so that the links, mode and transition are in place before activation, when
  // the slot derives its navigations from them.
  engine::SceneObject& object = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Slot5", false);
  auto& slot = object.AddComponent<SaveSlotButton>();
  slot.navigation.mode = engine::UiNavigationMode::Automatic;
  slot.navigation.selectOnUp = engine::Ref<engine::UiSelectable>(slots[2]);
  slot.navigation.selectOnDown = engine::Ref<engine::UiSelectable>(slots[3]);
  slot.transition = engine::UiTransition::SpriteSwap;
  object.SetActive(true);

  for (const engine::UiNavigation* nav : {&slot.noNav, &slot.emptySlotNav, &slot.fullSlotNav}) {
    EXPECT_EQ(nav->mode, engine::UiNavigationMode::Explicit);
    EXPECT_EQ(nav->selectOnUp.Get(), slots[2]);
    EXPECT_EQ(nav->selectOnDown.Get(), slots[3]);
  }
  EXPECT_EQ(slot.transition, engine::UiTransition::SpriteSwap);
}

// A slot left silent-once by its deselect check stays silent on that select even while it is
// not interactable, and the flag is spent.
TEST_F(TitleMenusTest, ANonInteractableSlotSelectedSilentlyPlaysNothingAndSpendsTheFlag) {
  profileScreen->Object().SetActive(true);
  SaveSlotButton& slot = *slots[0];
  ASSERT_EQ(slot.uiAudioPlayer.Get(), audio);
  engine::SceneObject& elsewhere = engine::SceneObject::Create("Elsewhere");
  slot.interactable = false;
  // Both conditions are set together: a slot that is not interactable must still honour the silent
  // flag and use it up, or the next select would stay silent too.
  slot.dontPlaySelectSound = true;

  events->SetSelected(&slot.Object());
  EXPECT_EQ(Played("Select"), 0);
  EXPECT_FALSE(slot.dontPlaySelectSound);
  // Selection leaves the slot so that it can arrive again; this second arrival finds no flag left
  // and plays once.
  events->SetSelected(&elsewhere);
  events->SetSelected(&slot.Object());
  EXPECT_EQ(Played("Select"), 1) << "the next select sounds";
}

// Without a platform nothing can read a slot: each shows as unreadable with one error, and the
// title goes on to the next slot.
TEST_F(TitleMenusTest, WithoutAPlatformEverySlotTurnsCorruptedInTurn) {
  // This destroys the component slotPlatform points to, so the rest of the test must keep away
  // from that pointer.
  engine::DestroyNow(slotPlatform->Object());
  ASSERT_EQ(Platform::Current(), nullptr);
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  for (SaveSlotButton* slot : slots) {
    SCOPED_TRACE(slot->Object().name);
    EXPECT_EQ(slot->saveFileState, FileState::Corrupted);
  }
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Slot1: no platform to read save slot 1", "Slot2: no platform to read save slot 2",
                                      "Slot3: no platform to read save slot 3", "Slot4: no platform to read save slot 4"}));
}

// A game manager gone by the time the in-use answer arrives cannot read the summary: the slot
// shows as unreadable and the title reads the next one.
TEST_F(TitleMenusTest, ASlotWhoseReaderIsGoneWhenTheAnswerArrivesTurnsCorrupted) {
  // The save makes the platform answer that the slot is in use, the case in which a summary has to
  // be read through the manager.
  SaveInto(1);
  slotPlatform->holdInUseAnswers = true;
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntil([&] { return slotPlatform->Questions(1) == 1; }));
  ASSERT_EQ(slots[0]->saveFileState, FileState::OperationInProgress);
  engine::DestroyNow(*manager);
  manager = nullptr;

  // This delivers the answer for slot 1. Holding is still on, so the question for slot 2 is
  // recorded but kept back, which is enough for the last check.
  slotPlatform->ReleaseAnswers();
  ASSERT_TRUE(RunUntil([&] { return slots[0]->saveFileState != FileState::OperationInProgress; }, 5));
  EXPECT_EQ(slots[0]->saveFileState, FileState::Corrupted);
  EXPECT_TRUE(RunUntil([&] { return slotPlatform->Questions(2) == 1; }, 5)) << "the title reads the next slot";
}

TEST_F(TitleMenusTest, PresentingSummaries) {
  // The same slot takes three summaries in a row, so that leftovers of one show up in the next.
  SaveSlotButton& slot = *slots[0];
  auto texture = engine::Texture::Create(8, 8);
  std::shared_ptr<engine::Sprite> backgrounds = engine::Sprite::Create(texture, {0.0f, 0.0f, 8.0f, 8.0f});
  std::shared_ptr<engine::Sprite> cityPicture = engine::Sprite::Create(texture, {0.0f, 0.0f, 4.0f, 4.0f});
  auto& list = Child<SaveSlotBackgrounds>(slot.Object(), "Backgrounds");
  // The picture is normally chosen by zone. The CORVESSA sprite is also the one expected for boss
  // rush, although the summaries are all set in CITY.
  list.areaBackgrounds = {AreaBackground{GlobalEnums::MapZone::CORVESSA, engine::Asset<engine::Sprite>(backgrounds)},
                          AreaBackground{GlobalEnums::MapZone::CITY, engine::Asset<engine::Sprite>(cityPicture)}};
  slot.saveSlots = engine::Ref<SaveSlotBackgrounds>(&list);
  auto activeCount = [](const auto& units) {
    int count = 0;
    for (const auto& unit : units) count += unit->Object().OwnActive() ? 1 : 0;
    return count;
  };

  // By their effect here the arguments are 5 masks, 120 geo, the zone, 3700 s, a reserve of 99,
  // mode 0, no boss rush, 42 per cent and completion unlocked. 3700 s are 1 h, 1 min and 40 s; the
  // seconds are dropped and the minutes padded, giving 1h 01m.
  SaveStats normal(5, 120, GlobalEnums::MapZone::CITY, 3700.0f, 99, 0, false, 42.0f, true);
  slot.PresentSaveSlot(normal);
  EXPECT_EQ(slot.normalSoulOrbCg->alpha, 1.0f);
  EXPECT_EQ(slot.geoText->text, "120");
  EXPECT_EQ(slot.completionText->text, "42%");
  EXPECT_EQ(slot.playTimeText->text, "1h 01m");
  EXPECT_EQ(activeCount(slot.healthSlots->healthUnits), 5);
  EXPECT_EQ(activeCount(slot.mpSlots->mpUnits), 3);
  EXPECT_EQ(slot.background->sprite.Get(), cityPicture.get());
  EXPECT_TRUE(slot.geoText->Enabled());

  // A reserve of 33 lights one vessel where 99 lit three. Geo is 555 here so that a text still
  // reading 120 shows it was switched off and not rewritten.
  SaveStats bossRush(7, 555, GlobalEnums::MapZone::CITY, 60.0f, 33, 0, true, 10.0f, true);
  slot.PresentSaveSlot(bossRush);
  EXPECT_EQ(slot.normalSoulOrbCg->alpha, 0.0f);
  EXPECT_EQ(slot.hardcoreSoulOrbCg->alpha, 0.0f);
  EXPECT_EQ(slot.cvSoulOrbCg->alpha, 1.0f);
  EXPECT_FALSE(slot.geoText->Enabled());
  EXPECT_FALSE(slot.geoIcon->Enabled());
  EXPECT_FALSE(slot.completionText->Enabled());
  EXPECT_EQ(slot.geoText->text, "120") << "the boss-rush summary writes no geo";
  EXPECT_EQ(slot.background->sprite.Get(), backgrounds.get()) << "the boss-rush picture, whatever the zone";
  EXPECT_EQ(activeCount(slot.healthSlots->healthUnits), 7);
  EXPECT_EQ(activeCount(slot.mpSlots->mpUnits), 1);

  // No vessels hides them all; no health leaves the masks as they were.
  SaveStats empty(0, 1, GlobalEnums::MapZone::CITY, 0.0f, 0, 1, false, 0.0f, false);
  // Zero health keeps the 7 masks of the boss-rush summary, whereas a zero reserve does turn the
  // vessels off. Mode 1 selects the steel orb.
  slot.PresentSaveSlot(empty);
  EXPECT_EQ(activeCount(slot.mpSlots->mpUnits), 0);
  EXPECT_EQ(activeCount(slot.healthSlots->healthUnits), 7);
  EXPECT_EQ(slot.hardcoreSoulOrbCg->alpha, 1.0f);
  EXPECT_EQ(slot.completionText->text, "") << "completion hidden until unlocked";
  EXPECT_TRUE(slot.geoText->Enabled());
}

TEST_F(TitleMenusTest, StartingWithoutSavingGivesNoSlot) {
  slotPlatform->savingAllowed = false;
  slotPlatform->spaceAnswer = true;
  // A real slot number is put in first, so the -1 below shows that starting without saving
  // overwrote it.
  manager->profileID = 3;
  ui->menuState = MainMenuState::MAIN_MENU;
  ui->UIMainStartGame();
  // The profile is settled in the call; the new game follows the space answer, which arrives on a
  // later turn of the core loop.
  EXPECT_EQ(manager->profileID, -1);
  ASSERT_TRUE(RunUntil([&] { return !slotPlatform->newGamesPrepared.empty(); }, 20));
  EXPECT_EQ(slotPlatform->newGamesPrepared, (std::vector<int>{-1}));
  EXPECT_EQ(manager->playerData->permadeathMode, 0);
  EXPECT_FALSE(ui->permaDeath);
  EXPECT_FALSE(ui->bossRush);
  EXPECT_EQ(manager->GetStatusRecordInt("RecPermadeathMode"), 0);
  EXPECT_EQ(manager->GetStatusRecordInt("RecBossRushMode"), 0);
  EXPECT_EQ(slotPlatform->inUseQuestions.size(), 0u) << "no slot was looked at";
}

TEST_F(TitleMenusTest, AnUnlockedModeLeadsToThePlayModeMenu) {
  for (const char* record : {"RecPermadeathMode", "RecBossRushMode"}) {
    SCOPED_TRACE(record);
    // Both records are reset so that one mode at a time is unlocked, and either must be enough on
    // its own.
    manager->SetStatusRecordInt("RecPermadeathMode", 0);
    manager->SetStatusRecordInt("RecBossRushMode", 0);
    manager->SetStatusRecordInt(record, 1);
    slotPlatform->savingAllowed = false;
    ui->menuState = MainMenuState::MAIN_MENU;
    ui->UIMainStartGame();
    ASSERT_TRUE(RunUntilMenu(MainMenuState::PLAY_MODE_MENU));
    EXPECT_TRUE(slotPlatform->newGamesPrepared.empty());
  }
  // From an empty slot as well.
  slotPlatform->savingAllowed = true;
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  // The last round left the boss-rush record at 1, so a mode is still unlocked when this empty
  // slot is submitted. The profile is set in the call and the mode menu follows.
  slots[2]->OnSubmit(data);
  EXPECT_EQ(manager->profileID, 3);
  ASSERT_TRUE(RunUntilMenu(MainMenuState::PLAY_MODE_MENU));
  EXPECT_TRUE(slotPlatform->newGamesPrepared.empty());
}

TEST_F(TitleMenusTest, AModesButtonShowsOnlyOnceUnlocked) {
  struct Row {
    bool permaDeath;
    bool bossRush;
    int permadeathRecord;
    int bossRushRecord;
    bool fulfilled;
  };
  // A button asks for the record of each mode it sets, non-zero meaning unlocked. A plain button
  // needs none, the boss-rush button is not helped by a permadeath record of 2, and a button with
  // both modes needs both records.
  const Row rows[] = {{false, false, 0, 0, true}, {true, false, 0, 0, false}, {true, false, 1, 0, true},
                      {true, false, 0, 1, false}, {false, true, 0, 0, false}, {false, true, 0, 1, true},
                      {false, true, 2, 0, false}, {true, true, 1, 1, true},   {true, true, 1, 0, false}};
  slotPlatform->spaceAnswer = true;
  auto& trigger = engine::SceneObject::Create("ModeButton").AddComponent<StartGameEventTrigger>();
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.permaDeath << row.bossRush << row.permadeathRecord << row.bossRushRecord);
    trigger.permaDeath = row.permaDeath;
    trigger.bossRush = row.bossRush;
    manager->SetStatusRecordInt("RecPermadeathMode", row.permadeathRecord);
    manager->SetStatusRecordInt("RecBossRushMode", row.bossRushRecord);
    EXPECT_EQ(trigger.IsFulfilled(), row.fulfilled);
  }
  // Its submit starts the game in its mode.
  trigger.permaDeath = true;
  trigger.bossRush = false;
  // The records are still those of the last row, permadeath 1 and boss rush 0, so the button's
  // mode is unlocked when it is submitted.
  trigger.OnSubmit(data);
  EXPECT_TRUE(ui->permaDeath);
  EXPECT_FALSE(ui->bossRush);
  ASSERT_TRUE(RunUntil([&] { return !slotPlatform->newGamesPrepared.empty(); }, 20));
  EXPECT_EQ(manager->playerData->permadeathMode, 1);
}

TEST_F(TitleMenusTest, MainMenuNavigationByPlatformAndConfiguration) {
  struct Row {
    bool nativeDialog;
    bool hideExtras;
    bool achievementsShown;
    bool extrasShown;
    const char* optionsDown;
    const char* quitUp;
  };
  // A native dialog removes the achievements button and hideExtras the extras button. The last two
  // columns name the neighbours once the gaps are closed: with both gone, Options leads down to
  // Quit and Quit up to Options; with both present, Options leads to Achievements and Quit up to
  // Extras.
  const Row rows[] = {{true, true, false, false, "Quit", "Options"},
                      {true, false, false, true, "Extras", "Extras"},
                      {false, true, true, false, "Achievements", "Achievements"},
                      {false, false, true, true, "Achievements", "Extras"}};
  auto config = std::make_unique<GameConfig>();
  manager->gameConfig = engine::Ref<GameConfig>(config.get());
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.nativeDialog << row.hideExtras);
    slotPlatform->nativeAchievementsDialog = row.nativeDialog;
    config->hideExtrasMenu = row.hideExtras;
    // Each row gets a new menu, because ConfigureNavigation changes links and active flags that
    // would carry over into the next row.
    auto& options = engine::SceneObject::Create("MainMenu").AddComponent<MainMenuOptions>();
    std::vector<MenuButton*> buttons;
    for (const char* name : {"Start", "Options", "Achievements", "Extras", "Quit"}) {
      buttons.push_back(&Child<MenuButton>(options.Object(), name));
    }
    // The scene links every button to its neighbours.
    for (size_t i = 0; i < buttons.size(); ++i) {
      buttons[i]->navigation.selectOnUp = engine::Ref<engine::UiSelectable>(i > 0 ? buttons[i - 1] : nullptr);
      buttons[i]->navigation.selectOnDown =
          engine::Ref<engine::UiSelectable>(i + 1 < buttons.size() ? buttons[i + 1] : nullptr);
      // Left has no part in closing the gaps; it points to Start so that the last check can see it
      // was not touched.
      buttons[i]->navigation.selectOnLeft = engine::Ref<engine::UiSelectable>(buttons[0]);
    }
    options.startButton = engine::Ref<MenuButton>(buttons[0]);
    options.optionsButton = engine::Ref<MenuButton>(buttons[1]);
    options.achievementsButton = engine::Ref<MenuButton>(buttons[2]);
    options.extrasButton = engine::Ref<MenuButton>(buttons[3]);
    options.quitButton = engine::Ref<MenuButton>(buttons[4]);
    options.ConfigureNavigation();
    EXPECT_TRUE(buttons[0]->Object().OwnActive());
    EXPECT_TRUE(buttons[1]->Object().OwnActive());
    EXPECT_EQ(buttons[2]->Object().OwnActive(), row.achievementsShown);
    EXPECT_EQ(buttons[3]->Object().OwnActive(), row.extrasShown);
    EXPECT_TRUE(buttons[4]->Object().OwnActive());
    EXPECT_EQ(buttons[1]->navigation.selectOnDown.Get()->Object().name, row.optionsDown);
    // The shown button below options leads back up to it, or to its own neighbour.
    EXPECT_EQ(buttons[4]->navigation.selectOnUp.Get()->Object().name, row.quitUp);
    // With Achievements hidden, Extras must skip the gap: its scene neighbour above was that
    // button, and it now leads to Options.
    if (row.nativeDialog && !row.hideExtras) {
      EXPECT_EQ(buttons[3]->navigation.selectOnUp.Get(), buttons[1]);
    }
    for (MenuButton* button : buttons) {
      EXPECT_EQ(button->navigation.selectOnLeft.Get(), buttons[0]) << "other directions are kept";
    }
  }
}

TEST_F(TitleMenusTest, NoSlotSpaceInAndOutOfTheProfileMenu) {
  // The space question is refused throughout, so a start has to end with the player back among the
  // slots and no game prepared.
  slotPlatform->spaceAnswer = false;
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  // Slot one is selected first so that the move to slots[2], the slot of profile 3, can be seen.
  events->SetSelected(&slots[0]->Object());
  manager->profileID = 3;
  ui->StartNewGame(false, false);
  EXPECT_FALSE(input->acceptingInput);
  ASSERT_TRUE(RunUntil([&] { return input->acceptingInput; }, 20));
  EXPECT_EQ(Selected(), &slots[2]->Object()) << "the chosen slot again";
  EXPECT_EQ(ui->menuState, MainMenuState::SAVE_PROFILES);
  manager->profileID = 9;
  ui->StartNewGame(false, false);
  ASSERT_TRUE(RunUntil([&] { return input->acceptingInput; }, 20));
  EXPECT_EQ(Selected(), &slots[0]->Object()) << "any other slot number selects slot one";

  // Outside the profile menu the user is taken back to it.
  ui->UIGoToMainMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::MAIN_MENU));
  ui->StartNewGame(true, false);
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  EXPECT_TRUE(slotPlatform->newGamesPrepared.empty());
  EXPECT_TRUE(ui->permaDeath) << "the chosen mode is kept for the next start";
}

TEST_F(TitleMenusTest, AMountedStoreResetsTheSlots) {
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  slots[1]->interactable = false;
  // Saved after the menu has read slot 2 as empty, so the slot shows an outdated state until it is
  // read again.
  SaveInto(2);
  ui->OnSaveStoreStateChanged(false);
  Frames(5, Step);
  EXPECT_EQ(slots[1]->state(), SlotState::EMPTY_SLOT) << "an unmounted store changes nothing";
  ui->OnSaveStoreStateChanged(true);
  // The flag is reset in the call, while the new reads take further frames. Slot 1 is asked about
  // a second time as well, so the reset is not limited to the slot that changed.
  EXPECT_TRUE(slots[1]->interactable);
  ASSERT_TRUE(RunUntil([&] { return slots[1]->state() == SlotState::SAVE_PRESENT; }));
  EXPECT_EQ(slotPlatform->Questions(1), 2);
}

TEST_F(TitleMenusTest, MenuChangesAndTheirWarnings) {
  struct Row {
    void (*entry)(UIManager&);
    MainMenuState from;
    MainMenuState to;
    const char* warning;
  };
  // The entries are lambdas without captures, so they convert to plain function pointers. A row
  // with a warning still expects its target menu to be reached: the message is logged as an error
  // but does not stop the change.
  const Row rows[] = {
      {[](UIManager& m) { m.UIGoToExtrasMenu(); }, MainMenuState::MAIN_MENU, MainMenuState::EXTRAS_MENU, nullptr},
      {[](UIManager& m) { m.UIGoToExtrasMenu(); }, MainMenuState::EXTRAS_CONTENT_MENU, MainMenuState::EXTRAS_MENU, nullptr},
      {[](UIManager& m) { m.UIGoToExtrasMenu(); }, MainMenuState::OPTIONS_MENU, MainMenuState::EXTRAS_MENU,
       "Entering from this menu not implemented."},
      {[](UIManager& m) { m.UIGoToExtrasContentMenu(); }, MainMenuState::EXTRAS_MENU, MainMenuState::EXTRAS_CONTENT_MENU, nullptr},
      {[](UIManager& m) { m.UIGoToExtrasContentMenu(); }, MainMenuState::MAIN_MENU, MainMenuState::EXTRAS_CONTENT_MENU,
       "Entering from this menu not implemented."},
      {[](UIManager& m) { m.UIShowQuitGamePrompt(); }, MainMenuState::MAIN_MENU, MainMenuState::QUIT_GAME_PROMPT, nullptr},
      {[](UIManager& m) { m.UIShowQuitGamePrompt(); }, MainMenuState::EXTRAS_MENU, MainMenuState::QUIT_GAME_PROMPT,
       "Switching between these menus is not implemented."},
      {[](UIManager& m) { m.UIGoToNoSaveMenu(); }, MainMenuState::ENGAGE_MENU, MainMenuState::NO_SAVE_MENU, nullptr},
      {[](UIManager& m) { m.UIGoToEngageMenu(); }, MainMenuState::MAIN_MENU, MainMenuState::ENGAGE_MENU, nullptr},
      {[](UIManager& m) { m.UIGoToMainMenu(); }, MainMenuState::ENGAGE_MENU, MainMenuState::MAIN_MENU, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.to));
    ui->menuState = row.from;
    log.Clear();
    row.entry(*ui);
    EXPECT_TRUE(ui->IsAnimatingMenus());
    ASSERT_TRUE(RunUntilMenu(row.to));
    if (row.warning != nullptr) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, row.warning));
    } else {
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
  }
  EXPECT_FALSE(ui->didLeaveEngageMenu);
}

TEST_F(TitleMenusTest, ThePlainMainMenuFadesOnRealTimeAndHighlightsAFrameLater) {
  engine::SceneObject& menuObject = engine::SceneObject::Create("MainMenu");
  auto& menu = menuObject.AddComponent<engine::UiCanvasGroup>();
  menu.interactable = false;
  menuObject.SetActive(false);
  auto& buttons = menuObject.AddComponent<MainMenuOptions>();
  auto& start = Child<MenuButton>(menuObject, "Start");
  buttons.itemToHighlight = engine::Ref<engine::UiSelectable>(&start);
  ui->mainMenuScreen = engine::Ref<engine::UiCanvasGroup>(&menu);
  ui->mainMenuButtons = engine::Ref<MainMenuOptions>(&buttons);
  Frames(1, Step);
  // With the game clock stopped, a fade measured in game time would not move at all.
  engine::Time::SetTimeScale(0.0f);
  // The routine runs up to its first wait inside this call, so the four checks below hold before a
  // frame has passed.
  engine::RoutineHandle home = ui->StartRoutine(ui->ShowMainMenuHome());
  EXPECT_EQ(ui->menuState, MainMenuState::MAIN_MENU) << "set at once";
  EXPECT_FALSE(input->acceptingInput);
  EXPECT_TRUE(menuObject.OwnActive());
  // 3.2 alpha a second: 0.064 in the first step, then 0.064 a frame, 1 after 16 frames.
  EXPECT_NEAR(menu.alpha, 0.064f, 1e-4f);
  // The call gave one step and these frames give 14 more: 15 x 0.064 = 0.96, still short of full.
  // The next step would make 1.024 and is held at 1.
  Frames(14, Step);
  EXPECT_LT(menu.alpha, 1.0f);
  EXPECT_FALSE(input->acceptingInput);
  Frames(1, Step);
  EXPECT_EQ(menu.alpha, 1.0f);
  EXPECT_TRUE(menu.interactable);
  EXPECT_TRUE(input->acceptingInput);
  EXPECT_EQ(Selected(), nullptr) << "the highlight waits a frame";
  Frames(1, Step);
  EXPECT_EQ(Selected(), &start.Object());
  EXPECT_FALSE(home.IsRunning());
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(TitleMenusTest, TheCreditsLoadAfterTheFade) {
  engine::Scenes::Register("Menu_Credits", [](engine::Scene&) {});
  ui->menuState = MainMenuState::MAIN_MENU;
  ui->UIGoToMenuCredits();
  EXPECT_FALSE(input->acceptingInput);
  // Brackets the load: at 2.4 s the credits must not be active yet, at 2.6 s they must be. Loading
  // earlier would cut the fade short.
  Frames(120, Step);  // 2.4 s
  EXPECT_NE(engine::Scenes::Active().Name(), "Menu_Credits");
  Frames(10, Step);
  EXPECT_EQ(engine::Scenes::Active().Name(), "Menu_Credits");
}

TEST_F(TitleMenusTest, ExplicitSwitchUserForgetsTheSummaries) {
  SaveInto(1);
  ui->UIGoToProfileMenu();
  ASSERT_TRUE(RunUntilMenu(MainMenuState::SAVE_PROFILES));
  ASSERT_NE(slots[0]->saveStats, nullptr);
  ui->UIExplicitSwitchUser();
  // Checked before a frame passes: file states and summaries are dropped in the call, while the
  // slots are hidden by the time the engage menu is reached.
  for (SaveSlotButton* slot : slots) {
    EXPECT_EQ(slot->saveFileState, FileState::NotStarted);
    EXPECT_EQ(slot->saveStats, nullptr);
  }
  ASSERT_TRUE(RunUntilMenu(MainMenuState::ENGAGE_MENU));
  for (SaveSlotButton* slot : slots) EXPECT_EQ(slot->state(), SlotState::HIDDEN);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// The title menus with a data folder of the test's own, for the language sheets.
class SlotLocationTest : public TitleMenusTest {
 protected:
  // Keeps the base configuration and changes only the data folder. The folders are created here
  // because Write opens files but makes no folders.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = TitleMenusTest::Config();
    dataFolder = PersistentFolder() + "/data";
    std::filesystem::create_directories(dataFolder + "/resources/Languages");
    config.dataFolder = dataFolder;
    return config;
  }

  void Write(const std::string& relative, const std::string& text) {
    std::ofstream out(dataFolder + "/resources/" + relative, std::ios::binary | std::ios::trunc);
    out << text;
  }

  std::string dataFolder;
};

TEST_F(SlotLocationTest, TheLocationIsTheZonesEntryWithItsLineBreaks) {
  Write("LocalizationProjectSettings.json", R"({"type": "LocalizationProjectSettings"})");
  Write("Languages/LocalizationSettings.json",
        R"({"sheetTitles": ["Map Zones"], "useSystemLanguagePerDefault": false, "defaultLangCode": "EN"})");
  // The file name joins the language code and the sheet title from the settings above. The breaks
  // in the entry are stored escaped; both become newlines in the slot, the last one included.
  Write("Languages/EN_Map Zones.txt",
        localisationtest::Encipher(localisationtest::Document({{"CITY", "City of&lt;br&gt;Tears&lt;br&gt;"}})));
  ASSERT_TRUE(Tolvane::Localization::Language::SwitchLanguage(Tolvane::Localization::LanguageCode::EN));
  slots[0]->PresentSaveSlot(SaveStats(5, 1, GlobalEnums::MapZone::CITY, 0.0f, 0, 0, false, 0.0f, false));
  EXPECT_EQ(slots[0]->locationText->text, "City of\nTears\n");
  // A defeated save shows only its place.
  slots[1]->geoText->text = "kept";
  // Mode 2 marks the summary as defeated: the place is written, but the geo of 7 does not replace
  // the marker text and no orb is shown.
  slots[1]->PresentSaveSlot(SaveStats(5, 7, GlobalEnums::MapZone::CITY, 0.0f, 0, 2, false, 0.0f, false));
  EXPECT_EQ(slots[1]->locationText->text, "City of\nTears\n");
  EXPECT_EQ(slots[1]->geoText->text, "kept");
  EXPECT_EQ(slots[1]->normalSoulOrbCg->alpha, 0.0f);
  EXPECT_EQ(slots[1]->hardcoreSoulOrbCg->alpha, 0.0f);
  EXPECT_EQ(slots[1]->cvSoulOrbCg->alpha, 0.0f);
}

}  // namespace
}  // namespace uitest
