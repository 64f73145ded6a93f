/*
 * Swaps the menu for a confirmation prompt and back, and asks the platform for save data when the
 * prompt is confirmed. A submit starts ShowRoutine; the prompt's answer starts ConfirmRoutine,
 * which closes the prompt for both yes and no and returns the selection to this button. Both share
 * currentRoutine, so an answer replaces a show still in progress, while the fades of the menu and
 * the prompt have handles of their own. The data itself arrives later in a callback and is
 * processed by the GameManager.
 */
#include "ui/widgets/MenuButtonSaveImport.h"

#include <optional>
#include <utility>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "persistence/Platform.h"
#include "ui/localisation/FixVerticalAlign.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/PreselectOption.h"

REFLECT_TYPE(MenuButtonSaveImport, MenuButton) {
  REFLECT_FIELD(textField);
  REFLECT_FIELD(parentGroup);
  REFLECT_FIELD(importPromptGroup);
  REFLECT_FIELD(importPreselectOption);
  REFLECT_FIELD(menuParent);
  REFLECT_FIELD(detachedImportPrompt);
  REFLECT_METHOD(ShowConfirmPrompt);
  REFLECT_METHOD(ConfirmPrompt);
  REFLECT_METHOD(CancelConfirmPrompt);
  REFLECT_METHOD(RefreshTextFromLocalization);
}

std::string MenuButtonSaveImport::ButtonLabel() const {
  const Platform* platform = Platform::Current();
  return platform != nullptr ? platform->SaveImportLabel() : std::string();
}

void MenuButtonSaveImport::OnCreate() {
  MenuButton::OnCreate();
  textAligner = engine::Ref<FixVerticalAlign>(Object().Get<FixVerticalAlign>());
  hasTextAligner = static_cast<bool>(textAligner);
  // The prompt starts switched off, whatever state the scene left it in.
  if (engine::UiCanvasGroup* prompt = importPromptGroup.Get()) prompt->Object().SetActive(false);
}

void MenuButtonSaveImport::OnEnable() {
  MenuButton::OnEnable();
  GameManager* manager = GameManager::UnsafeInstance();
  gm = engine::Ref<GameManager>(manager);
  if (manager != nullptr) {
    // The token is kept so that OnDisable can remove this handler from the same manager, which gm
    // remembers.
    refreshToken_ = manager->RefreshLanguageText.Add(*this, [this] { RefreshTextFromLocalization(); });
  }
  uiManager = engine::Ref<UIManager>(UIManager::UnsafeInstance());
  RefreshTextFromLocalization();
}

void MenuButtonSaveImport::OnDisable() {
  MenuButton::OnDisable();
  if (GameManager* manager = gm.Get()) manager->RefreshLanguageText.Remove(refreshToken_);
  refreshToken_ = 0;
  // Both guards are reset, so a prompt interrupted by leaving the menu does not block the next
  // one.
  showingConfirm = false;
  isCancelling = false;
}

void MenuButtonSaveImport::OnDestroy() {
  // A detached prompt sits outside the menu and would not go away with it, so the button destroys
  // it here.
  if (!detachedImportPrompt) return;
  if (engine::UiCanvasGroup* prompt = importPromptGroup.Get()) engine::Destroy(prompt->Object());
}

void MenuButtonSaveImport::RefreshTextFromLocalization() {
  if (engine::UiText* label = textField.Get()) label->text = ButtonLabel();
  // The aligner runs after the label is set, so it works on the new text.
  if (FixVerticalAlign* aligner = hasTextAligner ? textAligner.Get() : nullptr) aligner->AlignAuto();
}

void MenuButtonSaveImport::OnSubmit(engine::UiEventData& eventData) {
  // This check also covers clicks, which come through here; a button that is not interactable
  // gives neither feedback nor prompt.
  if (!IsInteractable()) return;
  MenuButton::OnSubmit(eventData);
  ShowConfirmPrompt();
}

void MenuButtonSaveImport::OnPointerClick(engine::UiPointerEventData& eventData) { OnSubmit(eventData); }

void MenuButtonSaveImport::Stop(engine::RoutineHandle& handle) {
  // The routines were started on the UI manager, so they have to be stopped there and not on this
  // button. The handle is emptied in either case, which Restart relies on.
  if (UIManager* host = uiManager.Get(); host != nullptr && handle) host->StopRoutine(handle);
  handle = {};
}

void MenuButtonSaveImport::Restart(engine::RoutineHandle& handle, engine::Routine routine) {
  Stop(handle);
  UIManager* host = uiManager.Get();
  if (host == nullptr) return;
  // A routine whose first step already handed over to another (the show that confirms at once)
  // leaves the handle to that one.
  const engine::RoutineHandle started = host->StartRoutine(std::move(routine));
  // For the show that confirms at once, the nested Restart has already stored the confirm routine
  // in this handle. The show has finished by now and the handle is not empty, so it is left alone;
  // overwriting it would lose the means to stop the confirm routine.
  if (started.IsRunning() || handle.IsEmpty()) handle = started;
}

void MenuButtonSaveImport::ShowConfirmPrompt() {
  // Further presses are ignored while a prompt is open or closing through a cancel.
  if (showingConfirm) return;
  showingConfirm = true;
  Restart(currentRoutine, ShowRoutine(engine::Ref<MenuButtonSaveImport>(this)));
}

void MenuButtonSaveImport::ConfirmPrompt() {
  Restart(currentRoutine, ConfirmRoutine(engine::Ref<MenuButtonSaveImport>(this), true));
}

void MenuButtonSaveImport::CancelConfirmPrompt() {
  // A second cancel during the fade would otherwise restart the routine and the fades with it.
  if (isCancelling) return;
  isCancelling = true;
  Restart(currentRoutine, ConfirmRoutine(engine::Ref<MenuButtonSaveImport>(this), false));
}

void MenuButtonSaveImport::SelectSelf() {
  if (engine::UiEventSystem* events = engine::UiEventSystem::Current()) events->SetSelected(&Object());
}

void MenuButtonSaveImport::DoImport() {
  Platform* platform = Platform::Current();
  // The platform call is made inside the condition: a false answer means no import is offered, and
  // the attempt ends with the log entry.
  if (platform == nullptr || !platform->ShowSaveDataImport()) {
    const std::string name = platform != nullptr ? platform->DisplayName() : std::string("Platform");
    engine::Log::Error(name + " does not support save data import.");
    showingConfirm = false;
    return;
  }
  engine::Ref<GameManager> manager = gm;
  // The callback holds the manager and not the button, since the answer may come after the menu is
  // gone. Without data, or without a manager to process it, only the platform's dialogs are
  // closed.
  platform->FetchImportData(
      [manager](std::optional<std::vector<std::shared_ptr<Platform::ImportDataInfo>>> offered) {
        GameManager* target = manager.Get();
        if (offered.has_value() && target != nullptr) {
          target->StartRoutine(target->ProcessImportData(std::move(*offered)));
          return;
        }
        HideImportInProgress();
      });
}

void MenuButtonSaveImport::HideImportInProgress() {
  if (Platform* platform = Platform::Current()) platform->CloseSystemDialogs(nullptr);
}

// Static, with the button by reference: the routines run on the UI manager and may outlive it.
engine::Routine MenuButtonSaveImport::ShowRoutine(engine::Ref<MenuButtonSaveImport> self) {
  MenuButtonSaveImport* button = self.Get();
  UIManager* host = button->uiManager.Get();
  if (!button->importPromptGroup || !button->importPreselectOption || !button->menuParent || host == nullptr) {
    // Nothing to ask with: import at once.
    button->ConfirmPrompt();
    co_return;
  }
  if (!button->detachedImportPrompt) {
    // The prompt becomes a sibling of menuParent, so it no longer belongs to the part of the tree
    // below it.
    button->importPromptGroup->Transform().SetParent(button->menuParent->Parent());
  }
  // ConfirmRoutine does not wait for the prompt's fade-out, so one from the last close may still
  // be running and would work against the fade-in below.
  button->Stop(button->importGroupCoroutine);
  if (engine::UiCanvasGroup* parent = button->parentGroup.Get()) {
    // Input is taken from the menu before its fade begins, not after it.
    parent->interactable = false;
    button->Restart(button->parentGroupCoroutine, host->FadeOutCanvasGroup(button->parentGroup));
  }
  engine::Ref<engine::UiCanvasGroup> prompt = button->importPromptGroup;
  co_await host->FadeInCanvasGroup(prompt);
  // The button may have been destroyed during the fade, so it is looked up again before any member
  // is used.
  button = self.Get();
  if (button == nullptr) co_return;
  // The prompt accepts input only when fully faded in, and its default option is highlighted after
  // that.
  if (engine::UiCanvasGroup* group = prompt.Get()) group->interactable = true;
  if (PreselectOption* preselect = button->importPreselectOption.Get()) preselect->HighlightDefault(false);
}

engine::Routine MenuButtonSaveImport::ConfirmRoutine(engine::Ref<MenuButtonSaveImport> self, bool import) {
  MenuButtonSaveImport* button = self.Get();
  UIManager* host = button->uiManager.Get();
  // This only starts the request; the menu comes back without waiting for the platform's data.
  if (import) button->DoImport();
  if (engine::UiCanvasGroup* prompt = button->importPromptGroup.Get(); prompt != nullptr && host != nullptr) {
    prompt->interactable = false;
    button->Restart(button->importGroupCoroutine, host->FadeOutCanvasGroup(button->importPromptGroup));
  }
  // An import releases the guard before the menu fades back. A cancel keeps both guards until the
  // fade is over.
  if (import) button->showingConfirm = false;
  if (button->parentGroup && host != nullptr) {
    button->Restart(button->parentGroupCoroutine, host->FadeInCanvasGroup(button->parentGroup));
    // The fade runs as a routine of its own, so this one polls its handle and checks each frame
    // that the button still exists.
    while (button->parentGroupCoroutine.IsRunning()) {
      co_await engine::NextFrame{};
      button = self.Get();
      if (button == nullptr) co_return;
    }
    if (engine::UiCanvasGroup* parent = button->parentGroup.Get()) parent->interactable = true;
  }
  if (!import) {
    button->showingConfirm = false;
    button->isCancelling = false;
  }
  // Selected last, once the menu's group is interactable again.
  button->SelectSelf();
}
