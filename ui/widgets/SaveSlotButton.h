#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiNavigation.h"
#include "persistence/SaveStats.h"
#include "ui/widgets/MenuButton.h"

class CoroutineQueue;
class GameManager;
class InputHandler;
class PreselectOption;
class SaveProfileHealthBar;
class SaveProfileMPSlots;
class SaveSlotBackgrounds;
class UIManager;
namespace engine {
class SceneObject;
class UiCanvasGroup;
class UiImage;
class UiText;
}  // namespace engine

// One of the four save slots of the profile menu. It learns from the platform whether its slot
// holds a save, keeps the slot's summary across menu visits, and animates between its shown
// states one transition at a time. A submit starts, continues, retries or offers to clear.
class SaveSlotButton : public MenuButton {
 public:
  enum class SaveSlot : int32_t { SLOT_1 = 0, SLOT_2 = 1, SLOT_3 = 2, SLOT_4 = 3 };
  // What is known about the slot's file.
  enum class SaveFileStates : int32_t { NotStarted = 0, OperationInProgress = 1, Empty = 2, LoadedStats = 3, Corrupted = 4 };
  // What the slot shows.
  enum class SlotState : int32_t {
    HIDDEN = 0,
    OPERATION_IN_PROGRESS = 1,
    EMPTY_SLOT = 2,
    SAVE_PRESENT = 3,
    CORRUPTED = 4,
    CLEAR_PROMPT = 5,
    DEFEATED = 6,
  };

  // Seconds between a fleur starting and the slot's parts fading in or out.
  static constexpr float FleurDelay = 0.2f;
  // Real seconds a read may take before the loading text shows.
  static constexpr float LoadingTextDelay = 5.0f;

  SaveSlotButton();
  ~SaveSlotButton() override;

  bool verboseMode = false;
  SaveSlot saveSlot = SaveSlot::SLOT_1;
  engine::Ref<engine::StateAnimator> topFleur;
  engine::Ref<engine::StateAnimator> highlight;
  engine::Ref<engine::UiCanvasGroup> newGameText;
  engine::Ref<engine::UiCanvasGroup> saveCorruptedText;
  engine::Ref<engine::UiCanvasGroup> loadingText;
  engine::Ref<engine::UiCanvasGroup> activeSaveSlot;
  engine::Ref<engine::UiCanvasGroup> clearSaveButton;
  engine::Ref<engine::UiCanvasGroup> clearSavePrompt;
  engine::Ref<engine::UiCanvasGroup> backgroundCg;
  engine::Ref<engine::UiCanvasGroup> slotNumberText;
  engine::Ref<engine::UiCanvasGroup> myCanvasGroup;
  engine::Ref<engine::UiCanvasGroup> defeatedText;
  engine::Ref<engine::UiCanvasGroup> defeatedBackground;
  engine::Ref<engine::UiCanvasGroup> brokenSteelOrb;
  engine::Ref<engine::UiText> geoText;
  engine::Ref<engine::UiText> locationText;
  engine::Ref<engine::UiText> playTimeText;
  engine::Ref<engine::UiText> completionText;
  engine::Ref<engine::UiCanvasGroup> normalSoulOrbCg;
  engine::Ref<engine::UiCanvasGroup> hardcoreSoulOrbCg;
  engine::Ref<engine::UiCanvasGroup> cvSoulOrbCg;
  engine::Ref<engine::UiImage> background;
  engine::Ref<engine::UiImage> soulOrbIcon;
  engine::Ref<engine::UiImage> geoIcon;
  engine::Ref<SaveProfileHealthBar> healthSlots;
  engine::Ref<SaveProfileMPSlots> mpSlots;
  engine::Ref<SaveSlotBackgrounds> saveSlots;
  // Blocks pointer input while the clear prompt is up.
  engine::Ref<engine::SceneObject> clearSaveBlocker;
  engine::Ref<GameManager> gm;
  engine::Ref<UIManager> ui;
  engine::Ref<InputHandler> ih;
  SaveFileStates saveFileState = SaveFileStates::NotStarted;
  engine::Ref<PreselectOption> clearSavePromptHighlight;
  // The loaded summary, kept until ClearCache, ResetButton or ClearSaveFile.
  std::shared_ptr<SaveStats> saveStats;
  engine::UiNavigation noNav;
  engine::UiNavigation fullSlotNav;
  engine::UiNavigation emptySlotNav;
  engine::RoutineHandle currentLoadingTextFadeIn;
  // Runs the state animations one after another on the game manager.
  std::unique_ptr<CoroutineQueue> coroutineQueue;

  // The state last animated to.
  SlotState state() const { return state_; }
  void state(SlotState value) { state_ = value; }
  // 1 to 4; 0 for a slot value out of range.
  int SaveSlotIndex() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

  // Builds the three navigations from the up and down neighbours set in the scene.
  void SetupNavs();
  // Reads the slot when nothing is known yet (or, on a reload, when it was unreadable).
  void Prepare(GameManager* gameManager, bool isReload);
  void ResetButton(GameManager* gameManager);
  // Forgets the summary, so that the next preparation reads the slot again.
  void ClearCache();
  void ChangeSaveFileState(SaveFileStates nextState);
  void ShowRelevantModeForSaveFileState();
  void HideSaveSlot();
  void ClearSavePrompt();
  void CancelClearSave();
  void ClearSaveFile();

  void OnSubmit(engine::UiEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;
  void OnSelect(engine::UiEventData& eventData) override;
  void OnDeselect(engine::UiEventData& eventData) override;

  // The retry of an unreadable slot, with menu input stopped until the read has answered.
  engine::Routine ReloadCorrupted();
  void PresentSaveSlot(const SaveStats& stats);
  engine::Routine AnimateToSlotState(SlotState nextState);

 private:
  engine::Routine ValidateSlotDeselect();
  // Starts a fade of `group` as a routine of this button; the handle is empty without a group.
  engine::RoutineHandle FadeIn(const engine::Ref<engine::UiCanvasGroup>& group);
  engine::RoutineHandle FadeOut(const engine::Ref<engine::UiCanvasGroup>& group);
  engine::Routine DelayedLoadingTextFadeIn();
  void StopLoadingTextFadeIn();
  void Fleur(bool show);
  void InputOn(bool on);
  void SetOwnInteraction(bool interactable, bool catchesRays);
  void SetClearSaveButtonRays(bool catchesRays);
  void SetPromptInteraction(bool on);
  void SetBlocker(bool active);
  void SelectThis();
  CoroutineQueue& Queue();
  GameManager* Manager();
  UIManager* Menus();

  SlotState state_ = SlotState::HIDDEN;
};
