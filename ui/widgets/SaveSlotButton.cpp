/*
 * Drives one save slot button from reading its file to showing the result and acting on a submit.
 * Two states are kept apart: saveFileState holds what is known about the file, state_ what is on
 * screen. Prepare moves the first through asynchronous callbacks, ChangeSaveFileState derives a
 * target for the second, and AnimateToSlotState performs the transition from a queue so that
 * transitions do not overlap. OnCreate has to run before the first transition, because that is
 * where the navigations are built which AnimateToSlotState assigns. Summary fields are filled by
 * PresentSaveSlot, either on enable or just before the parts fade in.
 */
#include "ui/widgets/SaveSlotButton.h"

#include <string>
#include <utility>

#include "engine/anim/StateAnimator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "foundation/CoroutineQueue.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"
#include "presentation/audio/MenuAudioController.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/PreselectOption.h"
#include "ui/widgets/SaveProfileHealthBar.h"
#include "ui/widgets/SaveProfileMPSlots.h"
#include "ui/widgets/SaveSlotBackgrounds.h"

using FileState = SaveSlotButton::SaveFileStates;
using SlotState = SaveSlotButton::SlotState;

namespace {

// OnSubmit stores the one-based slot number under this key, whatever state the slot's file is in.
constexpr const char* LastProfileIndexKey = "lastProfileIndex";
// A value of 1 in either this record or the next makes a submit on an empty slot open the play
// mode menu instead of starting a game at once.
constexpr const char* PermadeathRecord = "RecPermadeathMode";
constexpr const char* BossRushRecord = "RecBossRushMode";

// Falls back to the plain number when the enum has no registered info, so a log line can be built
// either way.
template <class E>
std::string NameOf(E value) {
  const engine::EnumInfo* info = engine::TypeRegistry::Instance().EnumOf<E>();
  return info != nullptr ? info->NameOrNumber(static_cast<int64_t>(value)) : std::to_string(static_cast<int>(value));
}

// An unset reference is skipped, so a slot whose scene lacks one of the texts still presents the
// rest.
void SetText(const engine::Ref<engine::UiText>& text, std::string value) {
  if (engine::UiText* target = text.Get()) target->text = std::move(value);
}

void SetAlpha(const engine::Ref<engine::UiCanvasGroup>& group, float alpha) {
  if (engine::UiCanvasGroup* target = group.Get()) target->alpha = alpha;
}

template <class T>
void EnableComponent(const engine::Ref<T>& component, bool enabled) {
  if (T* target = component.Get()) target->SetEnabled(enabled);
}

// Each four-character tag shrinks to one newline, and the search resumes just after that newline.
// For "A<br><br>B" the first hit is at 1, the text becomes "A\n<br>B", and the search from 2 finds
// the second tag at 2.
std::string ReplaceBreaks(std::string text) {
  const std::string breakTag = "<br>";
  for (size_t at = text.find(breakTag); at != std::string::npos; at = text.find(breakTag, at + 1)) {
    text.replace(at, breakTag.size(), "\n");
  }
  return text;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// CoroutineQueue, and a unique_ptr needs the complete type to destroy it.
SaveSlotButton::SaveSlotButton() = default;
SaveSlotButton::~SaveSlotButton() = default;

// Shifts the zero-based enum to a one-based number: SLOT_1 (0) gives 1 and SLOT_4 (3) gives 4,
// while a stray 4 or -1 gives 0.
int SaveSlotButton::SaveSlotIndex() const {
  const int value = static_cast<int>(saveSlot);
  return value >= 0 && value <= 3 ? value + 1 : 0;
}

// ---- Life cycle ----

void SaveSlotButton::OnCreate() {
  // Not the menu selectable's step: that one would clear the scene's navigation before
  // SetupNavs reads the neighbours from it.
  engine::UiSelectable::OnCreate();
  gm = engine::Ref<GameManager>(GameManager::UnsafeInstance());
  if (engine::UiCanvasGroup* prompt = clearSavePrompt.Get()) {
    clearSavePromptHighlight = engine::Ref<PreselectOption>(prompt->Object().Get<PreselectOption>());
  }
  // The manager may still be missing at this point; Queue() handles that case later.
  coroutineQueue = std::make_unique<CoroutineQueue>(gm.Get());
  SetupNavs();
}

// Refills the fields from the cached summary without reading the file again. It queues no
// animation, so the shown state does not change here.
void SaveSlotButton::OnEnable() {
  engine::UiSelectable::OnEnable();
  CacheCancelEvent();
  if (saveStats != nullptr && saveFileState == FileState::LoadedStats) PresentSaveSlot(*saveStats);
}

void SaveSlotButton::OnStart() {
  // Outside play mode ui and ih stay unset, and no audio player is hooked up.
  if (!engine::App::IsPlaying()) return;
  ui = engine::Ref<UIManager>(UIManager::instance());
  if (GameManager* manager = Manager()) ih = manager->inputHandler;
  HookUpAudioPlayer();
}

// Only the up and down neighbours are carried over; left and right start out empty. Running it
// again later is harmless, since each navigation that AnimateToSlotState assigns has the same up
// and down. Only fullSlotNav leads right, to the clear button, so that button cannot be reached
// from an empty or loading slot.
void SaveSlotButton::SetupNavs() {
  const engine::Ref<engine::UiSelectable> up = navigation.selectOnUp;
  const engine::Ref<engine::UiSelectable> down = navigation.selectOnDown;
  noNav = engine::UiNavigation::Explicit();
  noNav.selectOnUp = up;
  noNav.selectOnDown = down;
  emptySlotNav = noNav;
  fullSlotNav = noNav;
  if (engine::UiCanvasGroup* clear = clearSaveButton.Get()) {
    fullSlotNav.selectOnRight = engine::Ref<engine::UiSelectable>(clear->Object().Get<engine::UiSelectable>());
  }
}

// Looks the manager up again whenever the cached reference is empty. The result can still be null,
// so callers check it.
GameManager* SaveSlotButton::Manager() {
  if (GameManager* manager = gm.Get()) return manager;
  gm = engine::Ref<GameManager>(GameManager::UnsafeInstance());
  return gm.Get();
}

UIManager* SaveSlotButton::Menus() {
  if (UIManager* menus = ui.Get()) return menus;
  ui = engine::Ref<UIManager>(UIManager::UnsafeInstance());
  return ui.Get();
}

CoroutineQueue& SaveSlotButton::Queue() {
  // A button made before the game manager takes it once there is one.
  if (coroutineQueue == nullptr || (!coroutineQueue->IsRunning() && coroutineQueue->PendingCount() == 0 && !gm)) {
    // Replacement needs an idle queue, because a new one would drop transitions that are running
    // or waiting.
    coroutineQueue = std::make_unique<CoroutineQueue>(Manager());
  }
  return *coroutineQueue;
}

// ---- File state ----

void SaveSlotButton::Prepare(GameManager* gameManager, bool isReload) {
  // Empty, LoadedStats and OperationInProgress all return here, so a repeated call neither rereads
  // a known slot nor starts a second read beside a pending one. A Corrupted slot passes only with
  // isReload.
  if (!(saveFileState == FileState::NotStarted || (saveFileState == FileState::Corrupted && isReload))) return;
  // Set before the platform is asked: if the callback ran at once, a later assignment here would
  // overwrite its result.
  ChangeSaveFileState(FileState::OperationInProgress);
  Platform* platform = Platform::Current();
  if (platform == nullptr) {
    // Nothing can read the slot: it shows as unreadable instead of loading for ever.
    engine::Log::Error(Object().name + ": no platform to read save slot " + std::to_string(SaveSlotIndex()), this);
    ChangeSaveFileState(FileState::Corrupted);
    return;
  }
  // The callbacks hold references instead of the raw pointer, because the button or the manager
  // may be gone by the time an answer arrives.
  const engine::Ref<SaveSlotButton> self(this);
  const engine::Ref<GameManager> manager(gameManager);
  const int slot = SaveSlotIndex();
  platform->IsSaveSlotInUse(slot, [self, manager, slot](bool inUse) {
    SaveSlotButton* button = self.Get();
    if (button == nullptr) return;
    if (!inUse) {
      button->ChangeSaveFileState(FileState::Empty);
      return;
    }
    GameManager* reader = manager.Get();
    // Without a manager the read cannot go on. Ending in Corrupted also releases ReloadCorrupted,
    // which waits for the state to leave OperationInProgress.
    if (reader == nullptr) {
      button->ChangeSaveFileState(FileState::Corrupted);
      return;
    }
    reader->GetSaveStatsForSlot(slot, [self](std::optional<SaveStats> stats) {
      SaveSlotButton* answered = self.Get();
      if (answered == nullptr) return;
      if (stats.has_value()) {
        // The summary has to be in place before the state changes, since choosing between DEFEATED
        // and SAVE_PRESENT looks at its permadeathMode.
        answered->saveStats = std::make_shared<SaveStats>(*stats);
        answered->ChangeSaveFileState(FileState::LoadedStats);
      } else {
        answered->ChangeSaveFileState(FileState::Corrupted);
      }
    });
  });
}

// Undoes what the clear prompt switched off and forces a fresh read. The state is assigned
// directly, so NotStarted queues no animation of its own; it only lets Prepare past its guard,
// whatever the state was before.
void SaveSlotButton::ResetButton(GameManager* gameManager) {
  if (engine::UiCanvasGroup* group = backgroundCg.Get()) group->Object().SetActive(true);
  SetOwnInteraction(true, true);
  saveFileState = FileState::NotStarted;
  Prepare(gameManager, true);
}

// Leaves the display alone: what is on screen stays until a later state change queues a
// transition.
void SaveSlotButton::ClearCache() {
  saveFileState = FileState::NotStarted;
  saveStats.reset();
}

// The state is recorded even while the button is disabled, but the animation is then skipped.
// Whoever shows the button afterwards has to call ShowRelevantModeForSaveFileState, as OnEnable
// does not.
void SaveSlotButton::ChangeSaveFileState(SaveFileStates nextState) {
  saveFileState = nextState;
  if (IsActiveAndEnabled()) ShowRelevantModeForSaveFileState();
}

// Maps the file state to a shown state. A loaded summary with permadeathMode 2 becomes DEFEATED,
// one with 0 or 1 SAVE_PRESENT. NotStarted shows as loading too.
void SaveSlotButton::ShowRelevantModeForSaveFileState() {
  SlotState target = SlotState::OPERATION_IN_PROGRESS;
  switch (saveFileState) {
    case FileState::Corrupted: target = SlotState::CORRUPTED; break;
    case FileState::LoadedStats:
      target = saveStats != nullptr && saveStats->permadeathMode == 2 ? SlotState::DEFEATED : SlotState::SAVE_PRESENT;
      break;
    case FileState::Empty: target = SlotState::EMPTY_SLOT; break;
    case FileState::NotStarted:
    case FileState::OperationInProgress: target = SlotState::OPERATION_IN_PROGRESS; break;
  }
  // Queued instead of started directly, so that a transition still fading finishes before the next
  // one reads state_.
  Queue().Enqueue(AnimateToSlotState(target));
}

void SaveSlotButton::HideSaveSlot() { Queue().Enqueue(AnimateToSlotState(SlotState::HIDDEN)); }

void SaveSlotButton::ClearSavePrompt() { Queue().Enqueue(AnimateToSlotState(SlotState::CLEAR_PROMPT)); }

// state_ changes as soon as the prompt transition starts, so a cancel during the prompt's fade-in
// is accepted and queued behind it. In any other shown state the call does nothing.
void SaveSlotButton::CancelClearSave() {
  if (state_ == SlotState::CLEAR_PROMPT) ShowRelevantModeForSaveFileState();
}

void SaveSlotButton::ClearSaveFile() {
  GameManager* manager = Manager();
  const int slot = SaveSlotIndex();
  if (manager != nullptr) {
    const engine::Ref<SaveSlotButton> self(this);
    manager->ClearSaveFile(slot, [self, slot](bool cleared) {
      if (cleared) return;
      // The slot was shown empty at once; a clear that failed leaves the save, so read it again.
      engine::Log::Error(engine::Format("Save slot {0} could not be cleared; reading it again", slot));
      SaveSlotButton* button = self.Get();
      if (button == nullptr) return;
      // Returns the state from Empty to NotStarted; without it Prepare, called here with isReload
      // false, would return at its guard.
      button->ClearCache();
      button->Prepare(button->Manager(), false);
    });
  }
  saveStats.reset();
  saveFileState = FileState::Empty;
  if (IsActiveAndEnabled()) ShowRelevantModeForSaveFileState();
}

// ---- Submit and selection ----

void SaveSlotButton::OnSubmit(engine::UiEventData& eventData) {
  if (Platform* platform = Platform::Current()) platform->LocalSharedData().SetInt(LastProfileIndexKey, SaveSlotIndex());
  GameManager* manager = Manager();
  switch (saveFileState) {
    case FileState::Empty: {
      // Set before either way of starting a game, so that the new game belongs to this slot even
      // when it begins from the play mode menu.
      if (manager != nullptr) manager->profileID = SaveSlotIndex();
      const bool modeUnlocked = manager != nullptr && (manager->GetStatusRecordInt(PermadeathRecord) == 1 ||
                                                       manager->GetStatusRecordInt(BossRushRecord) == 1);
      if (UIManager* menus = Menus()) {
        if (modeUnlocked) {
          menus->UIGoToPlayModeMenu();
        } else {
          menus->StartNewGame(false, false);
        }
      }
      MenuButton::OnSubmit(eventData);
      break;
    }
    case FileState::LoadedStats:
      // A defeated save cannot be continued, so a submit on it leads to the clear prompt instead
      // of a load.
      if (saveStats != nullptr && saveStats->permadeathMode == 2) {
        ForceDeselect();
        ClearSavePrompt();
      } else if (manager != nullptr) {
        manager->LoadGameFromUI(SaveSlotIndex());
      }
      MenuButton::OnSubmit(eventData);
      break;
    // The base submit is not called for this case. The retry runs as a routine of its own, outside
    // the animation queue, because it has to wait for the read while queued transitions go on.
    case FileState::Corrupted: StartRoutine(ReloadCorrupted()); break;
    case FileState::NotStarted:
    case FileState::OperationInProgress: break;
  }
}

void SaveSlotButton::OnPointerClick(engine::UiPointerEventData& eventData) { OnSubmit(eventData); }

void SaveSlotButton::OnSelect(engine::UiEventData& eventData) {
  ShowTrigger(highlight.Get(), true);
  ShowTrigger(leftCursor.Get(), true);
  ShowTrigger(rightCursor.Get(), true);
  MenuSelectable::OnSelect(eventData);
  if (interactable) return;
  // The base select stays silent for a button that is not interactable; a slot selected after
  // the clear prompt is, so it makes its own sound.
  if (dontPlaySelectSound) {
    // The flag silences one selection only: the one ValidateSlotDeselect makes when it puts a lost
    // selection back.
    dontPlaySelectSound = false;
    return;
  }
  if (uiAudioPlayer.Get() == nullptr) {
    engine::Log::Error(Object().name + " doesn't have a select sound specified. " + "no menu sound player is set", this);
    return;
  }
  PlaySelectSound();
}

// The cursors and the highlight are not taken down here; ValidateSlotDeselect decides on that once
// the new selection is known. It is started only while the object is active in the tree.
void SaveSlotButton::OnDeselect(engine::UiEventData& eventData) {
  engine::UiSelectable::OnDeselect(eventData);
  if (Object().ActiveInTree()) StartRoutine(ValidateSlotDeselect());
}

// Waits until the end of the frame so that the selection has settled, then tells three cases
// apart: this button is selected again and keeps its cursors, nothing is selected and the old
// selection is restored, or the selection really moved on and the cursors go.
engine::Routine SaveSlotButton::ValidateSlotDeselect() {
  engine::UiEventSystem* es = EventSystem();
  prevSelectedObject = engine::Ref<engine::SceneObject>(es != nullptr ? es->Selected() : nullptr);
  co_await engine::WaitEndOfFrame{};
  // Fetched again, as the event system found before the wait may no longer be there.
  es = EventSystem();
  engine::SceneObject* now = es != nullptr ? es->Selected() : nullptr;
  if (now == &Object()) co_return;
  if (now == nullptr && !deselectWasForced) {
    // Raised before SetSelected, because the selection can trigger OnSelect, which reads the flag.
    dontPlaySelectSound = true;
    deselectWasForced = false;
    if (engine::SceneObject* previous = prevSelectedObject.Get(); previous != nullptr && es != nullptr) {
      es->SetSelected(previous);
    }
    co_return;
  }
  ShowTrigger(leftCursor.Get(), false);
  ShowTrigger(rightCursor.Get(), false);
  ShowTrigger(highlight.Get(), false);
  deselectWasForced = false;
}

// Input stays stopped for as long as the state is OperationInProgress. Every outcome in Prepare
// must therefore end in another state, or the menu would never get its input back. With no
// platform the state is Corrupted at once and the loop does not wait at all.
engine::Routine SaveSlotButton::ReloadCorrupted() {
  InputOn(false);
  Prepare(Manager(), true);
  while (saveFileState == FileState::OperationInProgress) co_await engine::NextFrame{};
  InputOn(true);
}

// ---- Presenting a summary ----

void SaveSlotButton::PresentSaveSlot(const SaveStats& stats) {
  // Switched on first, because an earlier boss rush summary on the same button may have disabled
  // them.
  EnableComponent(geoIcon, true);
  EnableComponent(geoText, true);
  EnableComponent(completionText, true);
  const AreaBackground* picture = nullptr;
  const SaveSlotBackgrounds* backgrounds = saveSlots.Get();
  if (stats.bossRushMode) {
    SetAlpha(normalSoulOrbCg, 0.0f);
    SetAlpha(hardcoreSoulOrbCg, 0.0f);
    SetAlpha(cvSoulOrbCg, 1.0f);
    if (SaveProfileHealthBar* masks = healthSlots.Get()) masks->showHealth(stats.maxHealth, false);
    SetText(playTimeText, stats.GetPlaytimeHHMM());
    if (SaveProfileMPSlots* vessels = mpSlots.Get()) vessels->showMPSlots(stats.GetMPSlotsVisible(), false);
    EnableComponent(geoIcon, false);
    EnableComponent(geoText, false);
    EnableComponent(completionText, false);
    if (backgrounds != nullptr) picture = backgrounds->GetBackground(GlobalEnums::MapZone::CORVESSA);
  } else if (stats.permadeathMode == 0 || stats.permadeathMode == 1) {
    const bool steel = stats.permadeathMode == 1;
    SetAlpha(normalSoulOrbCg, steel ? 0.0f : 1.0f);
    SetAlpha(hardcoreSoulOrbCg, steel ? 1.0f : 0.0f);
    SetAlpha(cvSoulOrbCg, 0.0f);
    if (SaveProfileHealthBar* masks = healthSlots.Get()) masks->showHealth(stats.maxHealth, steel);
    SetText(geoText, std::to_string(stats.geo));
    // While the rate is locked the text is blanked, so no percentage from an earlier summary
    // remains.
    SetText(completionText, stats.unlockedCompletionRate ? stats.GetCompletionPercentage() : std::string());
    SetText(playTimeText, stats.GetPlaytimeHHMM());
    if (SaveProfileMPSlots* vessels = mpSlots.Get()) vessels->showMPSlots(stats.GetMPSlotsVisible(), steel);
    if (backgrounds != nullptr) picture = backgrounds->GetBackground(stats.mapZone);
  } else if (stats.permadeathMode == 2) {
    SetAlpha(normalSoulOrbCg, 0.0f);
    SetAlpha(hardcoreSoulOrbCg, 0.0f);
    SetAlpha(cvSoulOrbCg, 0.0f);
  }
  // When no picture matches the zone, the previous sprite stays.
  if (picture != nullptr) {
    if (engine::UiImage* image = background.Get()) image->sprite = picture->backgroundImage;
  }
  if (GameManager* manager = Manager()) SetText(locationText, ReplaceBreaks(manager->GetFormattedMapZoneString(stats.mapZone)));
}

// ---- State animation ----

engine::RoutineHandle SaveSlotButton::FadeIn(const engine::Ref<engine::UiCanvasGroup>& group) {
  // The UI manager supplies the fade, but it runs as a routine of this button. A missing group or
  // manager gives an empty handle.
  UIManager* menus = Menus();
  if (!group || menus == nullptr) return {};
  return StartRoutine(menus->FadeInCanvasGroup(group));
}

engine::RoutineHandle SaveSlotButton::FadeOut(const engine::Ref<engine::UiCanvasGroup>& group) {
  UIManager* menus = Menus();
  if (!group || menus == nullptr) return {};
  return StartRoutine(menus->FadeOutCanvasGroup(group));
}

// The fade is started without being awaited, so this routine ends as soon as the text begins to
// appear. A read answered after 2 seconds is ahead of the 5 second wait, and the text never shows.
engine::Routine SaveSlotButton::DelayedLoadingTextFadeIn() {
  co_await engine::WaitRealSeconds(LoadingTextDelay);
  FadeIn(loadingText);
}

// Stops only the waiting stage; a text fade that has already begun is a separate routine and is
// removed by fading loadingText out.
void SaveSlotButton::StopLoadingTextFadeIn() {
  if (currentLoadingTextFadeIn.IsRunning()) StopRoutine(currentLoadingTextFadeIn);
  currentLoadingTextFadeIn = {};
}

void SaveSlotButton::Fleur(bool show) { ShowTrigger(topFleur.Get(), show); }

// Falls back to the manager's handler when OnStart has not stored one. Each stop needs a matching
// start on every path, or the menu stays without input.
void SaveSlotButton::InputOn(bool on) {
  InputHandler* input = ih.Get();
  if (input == nullptr) {
    if (GameManager* manager = Manager()) input = manager->inputHandler.Get();
  }
  if (input == nullptr) return;
  if (on) {
    input->StartUIInput();
  } else {
    input->StopUIInput();
  }
}

// Two separate switches: interactable belongs to the selectable itself, while blocksPointer
// decides whether its canvas group catches the pointer.
void SaveSlotButton::SetOwnInteraction(bool isInteractable, bool catchesRays) {
  interactable = isInteractable;
  if (engine::UiCanvasGroup* own = myCanvasGroup.Get()) own->blocksPointer = catchesRays;
}

void SaveSlotButton::SetClearSaveButtonRays(bool catchesRays) {
  if (engine::UiCanvasGroup* clear = clearSaveButton.Get()) clear->blocksPointer = catchesRays;
}

// Turned on only after the prompt has faded in and off again once it has faded out, so it takes no
// input while half visible.
void SaveSlotButton::SetPromptInteraction(bool on) {
  if (engine::UiCanvasGroup* prompt = clearSavePrompt.Get()) {
    prompt->interactable = on;
    prompt->blocksPointer = on;
  }
}

void SaveSlotButton::SetBlocker(bool active) {
  if (engine::SceneObject* blocker = clearSaveBlocker.Get()) blocker->SetActive(active);
}

void SaveSlotButton::SelectThis() {
  if (engine::UiEventSystem* es = EventSystem()) es->SetSelected(&Object());
}

// Plays one transition, chosen by the pair of old and new state. The blocks below are tried in
// order: out of HIDDEN, out of loading, into HIDDEN, from CORRUPTED to loading, into the prompt,
// out of the prompt. A pair that matches none of them still updates state_ and the navigation but
// fades nothing.
engine::Routine SaveSlotButton::AnimateToSlotState(SlotState nextState) {
  if (nextState == state_) co_return;
  // Comes after the equality check, so a repeated request for the loading state does not restart
  // the delay of the loading text.
  StopLoadingTextFadeIn();
  if (verboseMode) {
    engine::Log::Info(engine::Format("{0} SetState: {1} -> {2}", Object().name, NameOf(state_), NameOf(nextState)), this);
  }
  const SlotState from = state_;
  // Changed before the first wait, so state() already names the target while the fades run. The
  // old value has to be saved first, because the blocks below depend on it.
  state_ = nextState;
  switch (nextState) {
    case SlotState::SAVE_PRESENT:
    case SlotState::CORRUPTED:
    case SlotState::DEFEATED: navigation = fullSlotNav; break;
    case SlotState::HIDDEN:
    case SlotState::OPERATION_IN_PROGRESS: navigation = noNav; break;
    case SlotState::EMPTY_SLOT: navigation = emptySlotNav; break;
    case SlotState::CLEAR_PROMPT: break;
  }

  // Starts the fades side by side; the handle is the last one started, the one "and wait" means.
  auto show = [this](const auto&... groups) {
    engine::RoutineHandle last;
    (
        [&] {
          // A missing group yields an empty handle and is passed over. If the last of three groups
          // is unset, the caller waits for the second.
          if (engine::RoutineHandle started = FadeIn(groups)) last = started;
        }(),
        ...);
    return last;
  };
  auto hide = [this](const auto&... groups) {
    engine::RoutineHandle last;
    (
        [&] {
          if (engine::RoutineHandle started = FadeOut(groups)) last = started;
        }(),
        ...);
    return last;
  };
  const double fleurWait = FleurDelay;

  // The part each shown state brings in, once the slot's frame is up.
  auto showStateParts = [&](SlotState target) {
    switch (target) {
      case SlotState::OPERATION_IN_PROGRESS:
        currentLoadingTextFadeIn = StartRoutine(DelayedLoadingTextFadeIn());
        break;
      case SlotState::EMPTY_SLOT: show(slotNumberText, newGameText); break;
      case SlotState::SAVE_PRESENT:
        show(slotNumberText, backgroundCg, activeSaveSlot, clearSaveButton);
        SetClearSaveButtonRays(true);
        break;
      case SlotState::CORRUPTED:
        show(slotNumberText, saveCorruptedText, clearSaveButton);
        SetClearSaveButtonRays(true);
        // Restores the pointer blocking that the clear prompt may have turned off.
        if (engine::UiCanvasGroup* own = myCanvasGroup.Get()) own->blocksPointer = true;
        break;
      case SlotState::DEFEATED:
        show(defeatedBackground, defeatedText, brokenSteelOrb, clearSaveButton);
        SetClearSaveButtonRays(true);
        if (engine::UiCanvasGroup* own = myCanvasGroup.Get()) own->blocksPointer = true;
        break;
      case SlotState::HIDDEN:
      case SlotState::CLEAR_PROMPT: break;
    }
  };

  // The fleur leads by 0.2 seconds and the parts follow. No summary is filled in here: the fields
  // have to hold it already, as after OnEnable.
  if (from == SlotState::HIDDEN && nextState != SlotState::CLEAR_PROMPT) {
    Fleur(true);
    co_await engine::WaitRealSeconds(fleurWait);
    showStateParts(nextState);
    co_return;
  }

  if (from == SlotState::OPERATION_IN_PROGRESS &&
      (nextState == SlotState::EMPTY_SLOT || nextState == SlotState::SAVE_PRESENT ||
       nextState == SlotState::CORRUPTED || nextState == SlotState::DEFEATED)) {
    co_await hide(loadingText);
    // Filled after the loading text is gone and before the parts fade in, so that stale figures
    // are never visible.
    if (nextState == SlotState::SAVE_PRESENT && saveStats != nullptr) PresentSaveSlot(*saveStats);
    showStateParts(nextState);
    co_return;
  }

  // Fades started after the fleur are not awaited, so the transition can end while they still run.
  // Only the prompt is waited for.
  if (nextState == SlotState::HIDDEN) {
    switch (from) {
      case SlotState::EMPTY_SLOT:
        Fleur(false);
        co_await engine::WaitRealSeconds(fleurWait);
        hide(slotNumberText, backgroundCg, newGameText);
        break;
      case SlotState::SAVE_PRESENT:
        Fleur(false);
        co_await engine::WaitRealSeconds(fleurWait);
        hide(slotNumberText, backgroundCg, activeSaveSlot, clearSaveButton);
        SetClearSaveButtonRays(false);
        break;
      case SlotState::CORRUPTED:
        Fleur(false);
        co_await engine::WaitRealSeconds(fleurWait);
        hide(slotNumberText, saveCorruptedText, clearSaveButton);
        SetClearSaveButtonRays(false);
        break;
      case SlotState::DEFEATED:
        Fleur(false);
        co_await engine::WaitRealSeconds(fleurWait);
        hide(slotNumberText, backgroundCg, activeSaveSlot, defeatedBackground, defeatedText, brokenSteelOrb, clearSaveButton);
        SetClearSaveButtonRays(false);
        break;
      case SlotState::CLEAR_PROMPT: co_await hide(clearSavePrompt); break;
      case SlotState::HIDDEN:
      case SlotState::OPERATION_IN_PROGRESS: break;
    }
    co_return;
  }

  // The retry path: the error parts leave first, then the delayed loading text is armed, so a
  // quick read shows no text in between.
  if (from == SlotState::CORRUPTED && nextState == SlotState::OPERATION_IN_PROGRESS) {
    co_await hide(slotNumberText, saveCorruptedText, clearSaveButton);
    showStateParts(SlotState::OPERATION_IN_PROGRESS);
    co_return;
  }

  // Input is stopped and the slot made inert before anything fades, which keeps a submit from
  // reaching parts that are on their way out. The blocker goes up before the prompt appears, and
  // input returns only once the prompt is interactive and its default choice is highlighted.
  if (nextState == SlotState::CLEAR_PROMPT) {
    bool setAgain = false;
    switch (from) {
      case SlotState::SAVE_PRESENT:
        InputOn(false);
        SetOwnInteraction(false, false);
        co_await hide(slotNumberText, activeSaveSlot, backgroundCg, clearSaveButton);
        break;
      case SlotState::CORRUPTED:
        InputOn(false);
        SetOwnInteraction(false, false);
        co_await hide(slotNumberText, saveCorruptedText, clearSaveButton);
        setAgain = true;
        break;
      case SlotState::DEFEATED:
        InputOn(false);
        SetOwnInteraction(false, false);
        co_await hide(defeatedBackground, defeatedText, brokenSteelOrb, clearSaveButton);
        setAgain = true;
        break;
      default: co_return;
    }
    SetClearSaveButtonRays(false);
    SetBlocker(true);
    co_await show(clearSavePrompt);
    SetPromptInteraction(true);
    // OnCreate normally finds the option; if it was not there then, it is looked up now and
    // remembered for the next prompt.
    if (PreselectOption* preselect = clearSavePromptHighlight.Get()) {
      preselect->HighlightDefault(false);
    } else if (engine::UiCanvasGroup* prompt = clearSavePrompt.Get()) {
      if (PreselectOption* found = prompt->Object().Get<PreselectOption>()) {
        clearSavePromptHighlight = engine::Ref<PreselectOption>(found);
        found->HighlightDefault(false);
      }
    }
    if (setAgain) SetOwnInteraction(false, false);
    InputOn(true);
    co_return;
  }

  // EMPTY_SLOT is reached here after ClearSaveFile, the other three by cancelling. In each case
  // the prompt fades out fully before it is made inert, the blocker drops, and only then do the
  // slot's own parts return.
  if (from == SlotState::CLEAR_PROMPT &&
      (nextState == SlotState::EMPTY_SLOT || nextState == SlotState::SAVE_PRESENT ||
       nextState == SlotState::CORRUPTED || nextState == SlotState::DEFEATED)) {
    InputOn(false);
    switch (nextState) {
      case SlotState::EMPTY_SLOT:
        co_await hide(backgroundCg, clearSavePrompt);
        SetPromptInteraction(false);
        SetBlocker(false);
        co_await show(slotNumberText, newGameText);
        // Only the pointer blocking comes back; interactable keeps the false set for the prompt.
        // Returning to SAVE_PRESENT or calling ResetButton sets it to true again.
        if (engine::UiCanvasGroup* own = myCanvasGroup.Get()) own->blocksPointer = true;
        break;
      case SlotState::SAVE_PRESENT:
        co_await hide(clearSavePrompt);
        SetBlocker(false);
        SetPromptInteraction(false);
        // Refreshes the figures while the parts are still faded out.
        if (saveStats != nullptr) PresentSaveSlot(*saveStats);
        co_await show(slotNumberText, activeSaveSlot, backgroundCg, clearSaveButton);
        SetClearSaveButtonRays(true);
        SetOwnInteraction(true, true);
        break;
      case SlotState::CORRUPTED:
        co_await hide(clearSavePrompt);
        SetPromptInteraction(false);
        SetBlocker(false);
        co_await show(slotNumberText, saveCorruptedText, clearSaveButton);
        SetClearSaveButtonRays(true);
        if (engine::UiCanvasGroup* own = myCanvasGroup.Get()) own->blocksPointer = true;
        break;
      case SlotState::DEFEATED:
        co_await hide(backgroundCg, clearSavePrompt);
        SetPromptInteraction(false);
        SetBlocker(false);
        co_await show(defeatedBackground, defeatedText, brokenSteelOrb, clearSaveButton);
        SetClearSaveButtonRays(true);
        if (engine::UiCanvasGroup* own = myCanvasGroup.Get()) own->blocksPointer = true;
        break;
      default: break;
    }
    // Selection returns from the prompt to the slot before input restarts, so the first key press
    // acts on this button.
    SelectThis();
    InputOn(true);
  }
}

REFLECT_ENUM(SaveSlotButton::SaveSlot, "SaveSlotButton.SaveSlot") {
  REFLECT_ENUM_VALUE(SLOT_1);
  REFLECT_ENUM_VALUE(SLOT_2);
  REFLECT_ENUM_VALUE(SLOT_3);
  REFLECT_ENUM_VALUE(SLOT_4);
}

REFLECT_ENUM(SaveSlotButton::SaveFileStates, "SaveSlotButton.SaveFileStates") {
  REFLECT_ENUM_VALUE(NotStarted);
  REFLECT_ENUM_VALUE(OperationInProgress);
  REFLECT_ENUM_VALUE(Empty);
  REFLECT_ENUM_VALUE(LoadedStats);
  REFLECT_ENUM_VALUE(Corrupted);
}

// The verbose log line in AnimateToSlotState gets its state names from this registration through
// NameOf.
REFLECT_ENUM(SaveSlotButton::SlotState, "SaveSlotButton.SlotState") {
  REFLECT_ENUM_VALUE(HIDDEN);
  REFLECT_ENUM_VALUE(OPERATION_IN_PROGRESS);
  REFLECT_ENUM_VALUE(EMPTY_SLOT);
  REFLECT_ENUM_VALUE(SAVE_PRESENT);
  REFLECT_ENUM_VALUE(CORRUPTED);
  REFLECT_ENUM_VALUE(CLEAR_PROMPT);
  REFLECT_ENUM_VALUE(DEFEATED);
}

// Registers the settings and scene references. What the button finds or builds at run time, such
// as gm, ui, ih, the navigations and the queue, is left out.
REFLECT_TYPE(SaveSlotButton, MenuButton) {
  REFLECT_FIELD(verboseMode);
  REFLECT_FIELD(saveSlot);
  REFLECT_FIELD(topFleur);
  REFLECT_FIELD(highlight);
  REFLECT_FIELD(newGameText);
  REFLECT_FIELD(saveCorruptedText);
  REFLECT_FIELD(loadingText);
  REFLECT_FIELD(activeSaveSlot);
  REFLECT_FIELD(clearSaveButton);
  REFLECT_FIELD(clearSavePrompt);
  REFLECT_FIELD(backgroundCg);
  REFLECT_FIELD(slotNumberText);
  REFLECT_FIELD(myCanvasGroup);
  REFLECT_FIELD(defeatedText);
  REFLECT_FIELD(defeatedBackground);
  REFLECT_FIELD(brokenSteelOrb);
  REFLECT_FIELD(geoText);
  REFLECT_FIELD(locationText);
  REFLECT_FIELD(playTimeText);
  REFLECT_FIELD(completionText);
  REFLECT_FIELD(normalSoulOrbCg);
  REFLECT_FIELD(hardcoreSoulOrbCg);
  REFLECT_FIELD(cvSoulOrbCg);
  REFLECT_FIELD(background);
  REFLECT_FIELD(soulOrbIcon);
  REFLECT_FIELD(geoIcon);
  REFLECT_FIELD(healthSlots);
  REFLECT_FIELD(mpSlots);
  REFLECT_FIELD(saveSlots);
  REFLECT_FIELD(clearSaveBlocker);
  // Run-time knowledge that Prepare establishes anew, hence the form that is not saved.
  REFLECT_FIELD_NOSAVE(saveFileState);
  // Read-only because the number is computed from saveSlot; changing the slot means changing that
  // field.
  REFLECT_READONLY_PROPERTY(SaveSlotIndex, SaveSlotIndex);
  // The methods registered here take no arguments. Prepare and ResetButton, which need a game
  // manager passed in, are not among them.
  REFLECT_METHOD(SetupNavs);
  REFLECT_METHOD(ClearCache);
  REFLECT_METHOD(ShowRelevantModeForSaveFileState);
  REFLECT_METHOD(HideSaveSlot);
  REFLECT_METHOD(ClearSavePrompt);
  REFLECT_METHOD(CancelClearSave);
  REFLECT_METHOD(ClearSaveFile);
}
