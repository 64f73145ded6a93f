/*
 * Gives a menu page its starting selection: the default item is resolved to one that can be used,
 * that one is selected, and a cursor animator is triggered. The page's canvas group is looked up
 * at each call, not stored.
 */
#include "ui/menus/MenuScreen.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSelectable.h"
#include "foundation/Extensions.h"

engine::UiCanvasGroup* MenuScreen::screenCanvasGroup() const { return Object().Get<engine::UiCanvasGroup>(); }

void MenuScreen::HighlightDefault() {
  engine::UiSelectable* start = defaultHighlight.Get();
  if (start == nullptr) return;
  engine::UiEventSystem* events = engine::UiEventSystem::Current();
  // An existing selection wins and the cursor is left alone too; without an event system the
  // default is still tried.
  if (events != nullptr && events->Selected() != nullptr) return;
  engine::UiSelectable* first = Extensions::GetFirstInteractable(start);
  if (first == nullptr) return;
  first->Select();
  // Only the first animated child carries the cursor.
  engine::Transform& parent = start->Transform();
  for (int i = 0; i < parent.ChildCount(); ++i) {
    if (auto* animator = parent.Child(i)->Object().Get<engine::StateAnimator>()) {
      // A pending hide is cleared first, so it cannot play after the show.
      animator->ClearTrigger("hide");
      animator->SetTrigger("show");
      break;
    }
  }
}

REFLECT_TYPE(MenuScreen, engine::Component) {
  REFLECT_FIELD(title);
  REFLECT_FIELD(topFleur);
  REFLECT_FIELD(content);
  REFLECT_FIELD(controls);
  REFLECT_FIELD(defaultHighlight);
  REFLECT_FIELD(bottomFleur);
  REFLECT_METHOD(HighlightDefault);
}
