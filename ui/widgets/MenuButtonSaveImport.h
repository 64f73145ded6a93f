#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/widgets/MenuButton.h"

class FixVerticalAlign;
class GameManager;
class PreselectOption;
class UIManager;
namespace engine {
class Transform;
class UiCanvasGroup;
class UiText;
}  // namespace engine

// The button that imports save data the platform offers from elsewhere into the free slots,
// after a confirmation prompt. Its fades and prompt routines run on the UI manager.
class MenuButtonSaveImport : public MenuButton {
 public:
  engine::Ref<engine::UiText> textField;
  engine::Ref<engine::UiCanvasGroup> parentGroup;
  engine::Ref<engine::UiCanvasGroup> importPromptGroup;
  engine::Ref<PreselectOption> importPreselectOption;
  engine::Ref<engine::Transform> menuParent;
  // The prompt already sits outside the menu in scene data.
  bool detachedImportPrompt = false;
  engine::Ref<GameManager> gm;
  engine::Ref<UIManager> uiManager;
  engine::Ref<FixVerticalAlign> textAligner;
  bool hasTextAligner = false;
  bool showingConfirm = false;
  bool isCancelling = false;
  engine::RoutineHandle parentGroupCoroutine;
  engine::RoutineHandle importGroupCoroutine;
  engine::RoutineHandle currentRoutine;

  // The platform's label; empty without a platform.
  std::string ButtonLabel() const;
  void RefreshTextFromLocalization();

  void OnSubmit(engine::UiEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;

  void ShowConfirmPrompt();
  void ConfirmPrompt();
  void CancelConfirmPrompt();
  void SelectSelf();
  void DoImport();
  // Closes the platform's dialogs.
  static void HideImportInProgress();
  void DisplayImportInProgress() {}
  void DisplayNoImportDataPrompt() {}

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static engine::Routine ShowRoutine(engine::Ref<MenuButtonSaveImport> self);
  static engine::Routine ConfirmRoutine(engine::Ref<MenuButtonSaveImport> self, bool import);
  void Restart(engine::RoutineHandle& handle, engine::Routine routine);
  void Stop(engine::RoutineHandle& handle);

  engine::Event<>::Token refreshToken_ = 0;
};
