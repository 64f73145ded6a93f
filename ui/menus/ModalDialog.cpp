/*
 * Moves the selection to a dialog's default item and triggers the animator for its cursor. Without
 * a default item it logs an error and leaves the selection alone.
 */
#include "ui/menus/ModalDialog.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiSelectable.h"

engine::UiCanvasGroup* ModalDialog::modalWindow() const { return Object().Get<engine::UiCanvasGroup>(); }

void ModalDialog::HighlightDefault() {
  engine::UiSelectable* highlight = defaultHighlight.Get();
  if (highlight == nullptr) {
    engine::Log::Error("No default highlight item defined.");
    return;
  }
  highlight->Select();
  engine::Transform& parent = highlight->Transform();
  for (int i = 0; i < parent.ChildCount(); ++i) {
    if (auto* animator = parent.Child(i)->Object().Get<engine::StateAnimator>()) {
      // A leftover hide trigger is cleared first so it cannot undo the show.
      animator->ClearTrigger("hide");
      animator->SetTrigger("show");
      // Later animated children keep their state.
      break;
    }
  }
}

REFLECT_TYPE(ModalDialog, engine::Component) {
  REFLECT_FIELD(content);
  REFLECT_FIELD(defaultHighlight);
  REFLECT_METHOD(HighlightDefault);
}
