/*
 * Drives the menu widgets through selections, cancels, submits and clicks, and checks what these
 * leave behind: the event system's current selection, cursor states, counts of played sounds, the
 * UI manager's menu state and logged errors. Widgets are built through the fixture, then usually
 * given one frame so that their start step can fill in references such as the sound player.
 * Selecting acts at once, while the reaction to losing a selection waits for a later frame, so the
 * number of frames between two checks is part of what is tested. Handlers such as OnCancel and
 * OnSubmit are called directly, and shared state such as input acceptance or the menu state is set
 * by hand first.
 */
#include "ui/widgets/MenuSelectable.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventTrigger.h"
#include "engine/ui/UiImage.h"
#include "tests/ui/widgets/MenuWidgetsFixture.h"
#include "ui/menus/MenuButtonList.h"
#include "ui/widgets/ClearSaveButton.h"
#include "ui/widgets/ControllerProfileButton.h"
#include "ui/widgets/ControllerProfileButtons.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuPreventDeselect.h"
#include "ui/widgets/PauseMenuButton.h"

using GlobalEnums::CancelAction;
using GlobalEnums::MainMenuState;
using engine::LogLevel;

namespace {

// The cancel table looks for this text in the log for both kinds of control, so a change of
// wording in either widget has to be made here too.
constexpr const char* NotImplemented = "CancelAction not implemented for this control";

class MenuSelectableTest : public uitest::MenuWidgetsTest {
 protected:
  // A blank payload handed to the OnCancel and OnSubmit calls. The tests never fill it in, so the
  // outcomes rest on widget and manager state alone.
  engine::UiEventData data;
};

TEST_F(MenuSelectableTest, CreationMakesNavigationExplicitAndDropsTheTransition) {
  // The object starts inactive so that contrary navigation values can be written before the
  // widget's set-up runs. Activating it must then overwrite them; on an object that was active
  // from the start, set-up would come before the assignments and the values below would survive.
  engine::SceneObject& object = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Entry", false);
  auto& entry = object.AddComponent<MenuSelectable>();
  entry.navigation.mode = engine::UiNavigationMode::Automatic;
  entry.navigation.wrapAround = true;
  object.SetActive(true);
  EXPECT_EQ(entry.navigation.mode, engine::UiNavigationMode::Explicit);
  EXPECT_FALSE(entry.navigation.wrapAround);
  EXPECT_EQ(entry.transition, engine::UiTransition::None);
}

TEST_F(MenuSelectableTest, SelectShowsTheCursorsAndSoundsUnlessSilenced) {
  auto& entry = Widget<MenuSelectable>("Entry");
  Frames(1, Step);
  // Asserted rather than expected, because the sound counts below mean nothing if the entry plays
  // through another player or none.
  ASSERT_EQ(entry.uiAudioPlayer.Get(), audio) << "the start step takes the UI manager's sound player";
  int raised = 0;
  entry.OnSelected.Add([&](MenuSelectable* selected) {
    EXPECT_EQ(selected, &entry);
    ++raised;
  });

  events->SetSelected(&entry.Object());
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(Shown(entry.leftCursor));
  EXPECT_TRUE(Shown(entry.rightCursor));
  EXPECT_EQ(Played("Select"), 1);

  // Clearing first makes the next call a real change of selection. No frame passes in between, so
  // the entry's deselect check has not yet acted when it is selected again.
  events->SetSelected(nullptr);
  entry.dontPlaySelectSound = true;
  events->SetSelected(&entry.Object());
  EXPECT_EQ(raised, 2);
  // The second select raises the event, taking raised from 1 to 2, but leaves the sound count at
  // 1. The flag is then reset, so it silences one select and not the ones after it.
  EXPECT_EQ(Played("Select"), 1) << "the one-shot silence";
  EXPECT_FALSE(entry.dontPlaySelectSound);
}

TEST_F(MenuSelectableTest, TheBootSceneTakesTheFirstSoundPlayerFound) {
  // With the manager's player unset, the entry can only get one by finding it in the scene. Both
  // this and the scene change come before the widget's first frame, because the start step is
  // where the player is chosen.
  ui->uiAudioPlayer.Reset();
  EnterScene("Pre_Menu_Intro");
  auto& entry = Widget<MenuSelectable>("Entry");
  Frames(1, Step);
  EXPECT_EQ(entry.uiAudioPlayer.Get(), audio) << "not the UI manager's, which is unset";
}

TEST_F(MenuSelectableTest, ANonInteractableEntryIgnoresSelectAndCancel) {
  auto& entry = Widget<MenuSelectable>("Entry");
  // An action that would leave the options menu is chosen on purpose: if the cancel got through,
  // the menu state checked below would change.
  entry.cancelAction = CancelAction::GoToMainMenu;
  entry.interactable = false;
  Frames(1, Step);
  int raised = 0;
  entry.OnSelected.Add([&](MenuSelectable*) { ++raised; });

  // The event system still takes the entry as its selection. Being non-interactable only stops the
  // entry's own reaction, which is why Selected() still returns it after the cancel below.
  events->SetSelected(&entry.Object());
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(Shown(entry.leftCursor));
  EXPECT_EQ(Played("Select"), 0);

  ui->menuState = MainMenuState::OPTIONS_MENU;
  entry.OnCancel(data);
  EXPECT_EQ(ui->menuState, MainMenuState::OPTIONS_MENU);
  EXPECT_EQ(Selected(), &entry.Object()) << "no deselect";
  EXPECT_EQ(Played("Cancel"), 0);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MenuSelectableTest, AMissingSoundPlayerIsLoggedAndTheSelectGoesOn) {
  // Unset before the entry's start step, which would otherwise copy the player and leave nothing
  // to log.
  ui->uiAudioPlayer.Reset();
  auto& entry = Widget<MenuSelectable>("Entry");
  Frames(1, Step);
  int raised = 0;
  entry.OnSelected.Add([&](MenuSelectable*) { ++raised; });
  events->SetSelected(&entry.Object());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Entry doesn't have a select sound specified. no menu sound player is set"));
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(Shown(entry.leftCursor));
}

TEST_F(MenuSelectableTest, ALostSelectionComesBackSilentlyOnceInputIsAcceptedAndAFrameHasPassed) {
  auto& entry = Widget<MenuSelectable>("Entry");
  Frames(1, Step);
  events->SetSelected(&entry.Object());
  ASSERT_EQ(Played("Select"), 1);
  // Input is refused before the selection is lost, so the check that would restore it starts out
  // waiting. The five frames below are well over the two it needs once input is accepted.
  input->acceptingInput = false;

  events->SetSelected(nullptr);  // a click on empty space
  Frames(5, Step);
  EXPECT_EQ(Selected(), nullptr) << "waits while input is not accepted";
  EXPECT_TRUE(Shown(entry.leftCursor)) << "the cursors stay while the check waits";

  // The first frame with input accepted only ends the wait, and the selection returns in the
  // second. Stepping one frame at a time pins that order down, which a single two-frame step would
  // not.
  input->acceptingInput = true;
  Frames(1, Step);
  EXPECT_EQ(Selected(), nullptr) << "one more frame first";
  Frames(1, Step);
  EXPECT_EQ(Selected(), &entry.Object());
  EXPECT_EQ(Played("Select"), 1) << "selected again without a sound";
  // The silent return uses the one-shot flag. If it stayed set, the next ordinary move to this
  // entry would be silent too.
  EXPECT_FALSE(entry.dontPlaySelectSound);
  EXPECT_FALSE(entry.deselectWasForced);
}

TEST_F(MenuSelectableTest, MovingOnHidesTheCursorsAtTheEndOfTheFrame) {
  // Overrides the hook so the test can tell that it runs once, together with the hiding of the
  // cursors, and not already when the selection moves.
  struct Counting : MenuSelectable {
    int deselected = 0;
    void OnDeselected(engine::UiEventData&) override { ++deselected; }
  };
  auto& first = Widget<Counting>("First");
  auto& second = Widget<MenuSelectable>("Second");
  first.descriptionText = engine::Ref<engine::StateAnimator>(&Animator(first.Object(), "Description"));
  Frames(1, Step);
  events->SetSelected(&first.Object());
  events->SetSelected(&second.Object());
  EXPECT_TRUE(Shown(first.leftCursor)) << "the check waits for the end of the frame";
  EXPECT_EQ(first.deselected, 0);
  Frames(1, Step);
  // Hidden and Shown are asked separately, since hiding must also take back the shown state. The
  // description animator is held to the same rule as the two cursors.
  for (const auto* animator : {&first.leftCursor, &first.rightCursor, &first.descriptionText}) {
    EXPECT_TRUE(Hidden(*animator));
    EXPECT_FALSE(Shown(*animator));
  }
  EXPECT_EQ(first.deselected, 1);
  EXPECT_EQ(first.prevSelectedObject.Get(), &first.Object()) << "the widget being left";
}

TEST_F(MenuSelectableTest, ForceDeselectActsOnlyOnTheCurrentSelection) {
  auto& first = Widget<MenuSelectable>("First");
  auto& second = Widget<MenuSelectable>("Second");
  Frames(1, Step);
  events->SetSelected(&first.Object());

  // A call on a widget that is not selected must also leave its mark unset; a stale mark would
  // make its next ordinary loss of selection look forced, and it would not be restored.
  second.ForceDeselect();
  EXPECT_EQ(Selected(), &first.Object());
  EXPECT_FALSE(second.deselectWasForced);

  first.ForceDeselect();
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_TRUE(first.deselectWasForced);
  Frames(1, Step);
  EXPECT_TRUE(Hidden(first.leftCursor)) << "a forced deselect hides at once";
  EXPECT_FALSE(first.deselectWasForced) << "consumed by the check";
  // A lost selection returns after two frames when input is accepted, so five empty frames show
  // that a forced one is not treated as lost.
  Frames(5, Step);
  EXPECT_EQ(Selected(), nullptr) << "and is never undone";
}

TEST_F(MenuSelectableTest, PreventDeselectClearsAnySelection) {
  auto& entry = Widget<MenuSelectable>("Entry");
  auto& keeper = Widget<MenuPreventDeselect>("Keeper");
  Frames(1, Step);
  // Unlike the selectable's own version, this one clears whatever is selected, even another
  // widget. It sets its mark only when there was something to clear.
  keeper.ForceDeselect();
  EXPECT_FALSE(keeper.deselectWasForced) << "nothing selected, nothing to clear";

  events->SetSelected(&entry.Object());
  keeper.ForceDeselect();
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_TRUE(keeper.deselectWasForced);
  // The entry's own deselectWasForced was never set, so its check sees an ordinary lost selection
  // and takes it back.
  Frames(5, Step);
  EXPECT_EQ(Selected(), &entry.Object()) << "the mark is the keeper's own: the entry's check gives its selection back";
}

TEST_F(MenuSelectableTest, PreventDeselectKeepsItsSelectionAndHidesItsCursorsOnlyWhenLeft) {
  auto& keeper = Widget<MenuPreventDeselect>("Keeper");
  auto& other = Widget<MenuSelectable>("Other");
  Frames(1, Step);
  ASSERT_EQ(keeper.uiAudioPlayer.Get(), audio);
  events->SetSelected(&keeper.Object());
  EXPECT_TRUE(Shown(keeper.leftCursor));
  EXPECT_EQ(Played("Select"), 1);

  // An emptied selection and a move to another widget are told apart: the first is undone
  // silently, so the sound count stays at 1, while the second below is accepted and hides the
  // cursors.
  events->SetSelected(nullptr);
  Frames(2, Step);
  EXPECT_EQ(Selected(), &keeper.Object());
  EXPECT_EQ(Played("Select"), 1);

  events->SetSelected(&other.Object());
  Frames(1, Step);
  EXPECT_TRUE(Hidden(keeper.leftCursor));
}

TEST_F(MenuSelectableTest, DoNothingCancelsOnlyThroughACancelEntry) {
  auto& plain = Widget<MenuSelectable>("Plain");
  auto& withEntry = Widget<MenuSelectable>("WithEntry");
  // The trigger is added before the first frame because the start step looks for it and records
  // the result in hasCancelEventTrigger.
  withEntry.Object().AddComponent<engine::UiEventTrigger>().AddEntry(engine::UiTriggerType::Cancel);
  auto& button = Widget<MenuButton>("Button");
  button.Object().AddComponent<engine::UiEventTrigger>().AddEntry(engine::UiTriggerType::Cancel);
  Frames(1, Step);
  EXPECT_TRUE(withEntry.hasCancelEventTrigger);
  EXPECT_FALSE(button.hasCancelEventTrigger) << "buttons never look for an event trigger";

  struct Row {
    MenuSelectable* widget;
    bool deselects;
  };
  for (const Row& row : {Row{&plain, false}, Row{&withEntry, true}, Row{&button, false}}) {
    SCOPED_TRACE(row.widget->Object().name);
    events->SetSelected(&row.widget->Object());
    // Played counts add up over the whole test, so each row compares the count before and after
    // its own cancel.
    const int cancels = Played("Cancel");
    row.widget->OnCancel(data);
    EXPECT_EQ(Selected() == nullptr, row.deselects);
    EXPECT_EQ(Played("Cancel") - cancels, row.deselects ? 1 : 0);
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MenuSelectableTest, CancelMakesTheParentListForgetItsSelection) {
  engine::SceneObject& page = engine::SceneObject::Create("Page");
  auto& list = page.AddComponent<MenuButtonList>();
  auto& entry = Widget<MenuSelectable>("Entry");
  // Parented before the first frame, so the page and its list are already above the entry when it
  // starts.
  entry.Object().Transform().SetParent(&page.Transform(), false);
  Frames(1, Step);
  // Set by hand after the start frame, so the list surely holds something to forget. The entry is
  // given no cancel action, which shows that the forgetting does not depend on one.
  list.lastSelected = engine::Ref<MenuSelectable>(&entry);
  entry.OnCancel(data);
  EXPECT_EQ(entry.parentList.Get(), &list);
  EXPECT_EQ(list.lastSelected.Get(), nullptr);
}

// What each cancel value does, for both kinds of control, from the options root.
TEST_F(MenuSelectableTest, CancelTableByValue) {
  // An empty state means the menu stays where it was. The two error flags are separate because the
  // controls support different values: 14 takes a selectable to EXTRAS_MENU without an error,
  // while the stand-alone component logs one and stays on OPTIONS_MENU.
  struct Row {
    int value;
    std::optional<MainMenuState> state;
    bool selectableError;
    bool preventError;
  };
  // Raw integers are used instead of enumerator names so that the table can also hold values that
  // neither control supports, such as 20 and -1.
  std::vector<Row> rows = {{0, std::nullopt, false, false},
                           {1, MainMenuState::MAIN_MENU, false, false},
                           {6, MainMenuState::QUIT_GAME_PROMPT, false, false},
                           {7, MainMenuState::SAVE_PROFILES, false, false},
                           {16, MainMenuState::ENGAGE_MENU, false, false},
                           {17, MainMenuState::SAVE_PROFILES, false, false},
                           {4, MainMenuState::PAUSE_MENU, false, false},
                           // Never supported by the stand-alone cancel component.
                           {14, MainMenuState::EXTRAS_MENU, false, true},
                           {18, MainMenuState::VIDEO_MENU, false, true},
                           {19, MainMenuState::GAMEPAD_MENU, false, true},
                           {20, std::nullopt, true, true},
                           {-1, std::nullopt, true, true},
                           {3, MainMenuState::VIDEO_MENU, false, false},
                           {5, MainMenuState::MAIN_MENU, false, false},
                           {8, MainMenuState::GAMEPAD_MENU, false, false},
                           {9, MainMenuState::GAMEPAD_MENU, false, false}};
  // The apply entries of the pages under the root lead back to it.
  for (int value : {2, 10, 11, 12, 13, 15}) rows.push_back({value, MainMenuState::OPTIONS_MENU, false, false});
  // The advanced video page's apply runs outside the counting worker: wait for its state.
  const auto reach = [&](MainMenuState state) {
    // After settling, it polls for up to 200 frames and stops as soon as the state matches. A
    // state that never arrives therefore fails the row instead of hanging the test.
    if (!Settle()) return false;
    for (int i = 0; i < 200 && ui->menuState != state; ++i) Frames(1, Step);
    return ui->menuState == state;
  };

  auto& entry = Widget<MenuSelectable>("Entry");
  auto& keeper = Widget<MenuPreventDeselect>("Keeper");
  Frames(1, Step);
  // With the values added by the loop above, the 22 rows cover each integer from -1 to 20 once.
  // Both controls live through all of them, so each half of a row resets the action, menu state
  // and log.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    const auto action = static_cast<CancelAction>(row.value);
    const bool doesSomething = row.value != 0;
    const MainMenuState expectedState = row.state.value_or(MainMenuState::OPTIONS_MENU);

    // A selectable deselects and sounds for every value but DoNothing, known or not.
    events->SetSelected(&entry.Object());
    entry.cancelAction = action;
    ui->menuState = MainMenuState::OPTIONS_MENU;
    log.Clear();
    int cancels = Played("Cancel");
    entry.OnCancel(data);
    EXPECT_EQ(Selected() == nullptr, doesSomething);
    EXPECT_TRUE(reach(expectedState));
    EXPECT_EQ(log.Contains(LogLevel::Error, NotImplemented), row.selectableError);
    EXPECT_EQ(Played("Cancel") - cancels, doesSomething ? 1 : 0);
    events->SetSelected(nullptr);
    // For value 0 the entry is still selected when the selection is cleared, so it may take it
    // back two frames later. Four frames let that finish before the keeper's half begins.
    Frames(4, Step);

    // The stand-alone component sounds only after an action it ran.
    events->SetSelected(&keeper.Object());
    keeper.cancelAction = action;
    ui->menuState = MainMenuState::OPTIONS_MENU;
    log.Clear();
    cancels = Played("Cancel");
    keeper.OnCancel(data);
    EXPECT_EQ(Selected() == nullptr, doesSomething);
    // An unsupported value leaves the keeper on the options root even where the row names a target
    // for the selectable. For 18, the entry reaches VIDEO_MENU and the keeper stays on
    // OPTIONS_MENU.
    EXPECT_TRUE(reach(row.preventError ? MainMenuState::OPTIONS_MENU : expectedState));
    EXPECT_EQ(log.Contains(LogLevel::Error, NotImplemented), row.preventError);
    // Deselecting and sounding part ways here: for 14 the keeper loses the selection but plays
    // nothing, whereas the entry above does both.
    EXPECT_EQ(Played("Cancel") - cancels, doesSomething && !row.preventError ? 1 : 0);
    // Let every deselect check of this row run out.
    events->SetSelected(nullptr);
    Frames(4, Step);
  }
}

TEST_F(MenuSelectableTest, ButtonFeedbackByType) {
  struct Row {
    MenuButton::MenuButtonType type;
    bool flashes;
    bool deselects;
  };
  // The value 7 matches neither named type. It shows that the flash and the deselect depend on the
  // type, while the submit sound does not.
  const Row rows[] = {{MenuButton::MenuButtonType::Proceed, true, true},
                      {MenuButton::MenuButtonType::Activate, true, false},
                      {static_cast<MenuButton::MenuButtonType>(7), false, false}};
  auto& button = Widget<MenuButton>("Button");
  button.flashEffect = engine::Ref<engine::StateAnimator>(&Animator(button.Object(), "Flash"));
  Frames(1, Step);
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    button.buttonType = row.type;
    // The trigger stays set until it is cleared. Without this, the flash of the Activate row would
    // still read as set in the last row, which expects none.
    button.flashEffect.Get()->ClearTrigger("Flash");
    events->SetSelected(&button.Object());
    const int submits = Played("Submit");
    engine::UiPointerEventData click;
    button.OnPointerClick(click);
    EXPECT_EQ(button.flashEffect.Get()->GetBool("Flash"), row.flashes);
    EXPECT_EQ(Selected() == nullptr, row.deselects);
    EXPECT_EQ(Played("Submit") - submits, 1);
    events->SetSelected(nullptr);
  }
  button.playSubmitSound = false;
  const int submits = Played("Submit");
  button.OnSubmit(data);
  EXPECT_EQ(Played("Submit"), submits);
}

TEST_F(MenuSelectableTest, TheContinueEntryIsRefusedSilentlyWhilePausingIsNotAllowed) {
  auto& entry = Widget<PauseMenuButton>("Continue");
  entry.flashEffect = engine::Ref<engine::StateAnimator>(&Animator(entry.Object(), "Flash"));
  Frames(1, Step);
  // The refusal below works through this handler's pauseAllowed, so the entry must hold the same
  // object that the test changes.
  ASSERT_EQ(entry.ih.Get(), input);
  input->pauseAllowed = false;
  events->SetSelected(&entry.Object());
  const int submits = Played("Submit");
  // Submit and cancel are both tried while pausing is refused; the unchanged selection and sound
  // count cover the two together.
  entry.OnSubmit(data);
  entry.OnCancel(data);
  EXPECT_FALSE(entry.flashEffect.Get()->GetBool("Flash"));
  EXPECT_EQ(Selected(), &entry.Object());
  EXPECT_EQ(Played("Submit"), submits);

  input->pauseAllowed = true;
  entry.OnCancel(data);
  EXPECT_TRUE(entry.flashEffect.Get()->GetBool("Flash"));
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_EQ(Played("Submit"), submits + 1) << "a cancel here sounds as a submit";
  EXPECT_EQ(Played("Cancel"), 0);

  // The other entries act whatever the pause switch says.
  input->pauseAllowed = false;
  entry.pauseButtonType = PauseMenuButton::PauseButtonType::Quit;
  events->SetSelected(&entry.Object());
  entry.OnSubmit(data);
  EXPECT_EQ(Selected(), nullptr);
  // The count is two above the start: one from the accepted cancel above and one from this submit.
  // The refused calls added nothing.
  EXPECT_EQ(Played("Submit"), submits + 2);
}

TEST_F(MenuSelectableTest, AHiddenClearSaveButtonHandsTheFocusLeftAtTheEndOfTheFrame) {
  auto& slot = Widget<MenuButton>("Slot");
  auto& clear = Widget<ClearSaveButton>("ClearSave");
  auto& group = clear.Object().AddComponent<engine::UiCanvasGroup>();
  // The left neighbour in the navigation is the one that receives the focus, so this link decides
  // where it goes.
  clear.navigation.selectOnLeft = engine::Ref<engine::UiSelectable>(&slot);
  Frames(1, Step);

  events->SetSelected(&clear.Object());
  Frames(1, Step);
  EXPECT_EQ(Selected(), &clear.Object()) << "a shown button keeps the focus";

  group.interactable = false;
  // The button already holds the focus, so it is cleared and given back to make its select
  // reaction run again, this time with the group non-interactable.
  events->SetSelected(nullptr);
  events->SetSelected(&clear.Object());
  EXPECT_EQ(Selected(), &clear.Object()) << "not before the end of the frame";
  Frames(1, Step);
  EXPECT_EQ(Selected(), &slot.Object());
}

// With nothing to its left there is nobody to hand the focus to: the button keeps it, with no
// round of losing and taking it back.
TEST_F(MenuSelectableTest, AHiddenClearSaveButtonWithNoLeftNeighbourKeepsTheFocus) {
  auto& clear = Widget<ClearSaveButton>("ClearSave");
  auto& group = clear.Object().AddComponent<engine::UiCanvasGroup>();
  group.interactable = false;
  Frames(1, Step);
  int selects = 0;
  clear.OnSelected.Add([&selects](MenuSelectable*) { ++selects; });

  events->SetSelected(&clear.Object());
  // Checking after each frame catches a focus that is lost and later regained, which one check
  // after five frames could miss. The select count of 1 also rules out a loss and return within a
  // single frame.
  for (int frame = 1; frame <= 5; ++frame) {
    SCOPED_TRACE(frame);
    Frames(1, Step);
    EXPECT_EQ(Selected(), &clear.Object());
  }
  EXPECT_EQ(selects, 1);
}

TEST_F(MenuSelectableTest, ControllerProfileHighlights) {
  engine::SceneObject& object = engine::SceneObject::Create("Profiles");
  auto& profiles = object.AddComponent<ControllerProfileButtons>();
  // The order matters: ids count from 1 and this array from 0, so SelectItem(3) must leave only
  // index 2 active.
  engine::Ref<engine::UiImage>* highlights[] = {&profiles.profileHighlight1, &profiles.profileHighlight2,
                                                &profiles.profileHighlight3, &profiles.profileHighlight4};
  for (auto* highlight : highlights) {
    *highlight = engine::Ref<engine::UiImage>(&engine::SceneObject::Create("Highlight").AddComponent<engine::UiImage>());
  }
  profiles.SelectItem(3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(highlights[i]->Get()->Object().OwnActive(), i == 2);
  // These ids lie just outside the range 1 to 4 on both sides, plus a negative one. A refused id
  // must leave the earlier highlight lit.
  for (int id : {0, 5, -1}) {
    log.Clear();
    profiles.SelectItem(id);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid profile button ID"));
    EXPECT_TRUE(highlights[2]->Get()->Object().OwnActive());
  }
}

// A profile entry shows its cursors while selected, takes a lost selection straight back
// without a sound, hides its cursors when another entry is chosen, and lights its highlight
// when chosen itself.
TEST_F(MenuSelectableTest, AControllerProfileEntryKeepsTheSelectionAndLightsItsHighlight) {
  auto& profile = Widget<ControllerProfileButton>("Profile 1");
  profile.uiAudioPlayer = engine::Ref<MenuAudioController>(audio);
  engine::SceneObject& highlight = engine::SceneObject::Create("Profile 1 Highlight");
  profile.highlightCursor = engine::Ref<engine::UiImage>(&highlight.AddComponent<engine::UiImage>());
  // Starts dark, so that the submit below is what lights it.
  highlight.SetActive(false);
  auto& other = Widget<MenuSelectable>("Other");
  Frames(1, Step);

  events->SetSelected(&profile.Object());
  EXPECT_TRUE(Shown(profile.leftCursor));
  EXPECT_TRUE(Shown(profile.rightCursor));
  EXPECT_EQ(Played("Select"), 1);

  input->acceptingInput = false;  // unlike a menu entry, it does not wait for input
  events->SetSelected(nullptr);
  // One frame is enough here, where a menu entry needs two and accepted input as well.
  Frames(1, Step);
  EXPECT_EQ(Selected(), &profile.Object());
  EXPECT_EQ(Played("Select"), 1) << "back without a sound";
  EXPECT_FALSE(profile.dontPlaySelectSound) << "the silence is used up";
  input->acceptingInput = true;

  events->SetSelected(&other.Object());
  EXPECT_FALSE(Hidden(profile.leftCursor)) << "not before the end of the frame";
  Frames(1, Step);
  EXPECT_TRUE(Hidden(profile.leftCursor));
  EXPECT_TRUE(Hidden(profile.rightCursor));
  EXPECT_FALSE(Shown(profile.leftCursor));
  EXPECT_EQ(Selected(), &other.Object());

  // The other entry holds the selection at this point, so lighting the highlight does not depend
  // on this one having the focus.
  profile.OnSubmit(data);
  EXPECT_TRUE(highlight.OwnActive());
  // Darkened again so that the click has to light it by itself.
  highlight.SetActive(false);
  engine::UiPointerEventData click;
  profile.OnPointerClick(click);
  EXPECT_TRUE(highlight.OwnActive()) << "a click chooses it as a submit does";
}

}  // namespace
