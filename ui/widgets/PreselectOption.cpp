/*
 * Gives a screen its starting selection and can clear the selection later. HighlightDefault
 * selects the stored entry and triggers an animation under it; SetDefaultHighlight changes which
 * entry that is, without selecting it. DeselectAll starts a routine that empties the event
 * system's selection after a delay.
 */
#include "ui/widgets/PreselectOption.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSelectable.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/MenuSelectable.h"

REFLECT_TYPE(PreselectOption, engine::Component) {
  REFLECT_FIELD(itemToHighlight);
  REFLECT_METHOD(HighlightDefault);
  REFLECT_METHOD(SetDefaultHighlight);
  REFLECT_METHOD(DeselectAll);
}

void PreselectOption::HighlightDefault(bool deselect) {
  const engine::UiEventSystem* es = engine::UiEventSystem::Current();
  // With no current event system this check is passed over, and the entry is selected whatever
  // deselect says.
  if (es != nullptr && es->Selected() != nullptr && !deselect) return;
  engine::UiSelectable* item = itemToHighlight.Get();
  if (item == nullptr) return;
  // Entries of other selectable types are selected without the sound flag being touched.
  auto* menuSelectable = dynamic_cast<MenuSelectable*>(item);
  if (menuSelectable != nullptr) menuSelectable->dontPlaySelectSound = true;
  item->Select();
  // A select that did not happen (or did not consume it) must not silence a later one.
  if (menuSelectable != nullptr) menuSelectable->dontPlaySelectSound = false;
  engine::Transform& transform = item->Transform();
  for (int i = 0; i < transform.ChildCount(); ++i) {
    // Only direct children are looked at, and the break leaves later animated siblings untouched.
    if (engine::StateAnimator* animator = transform.Child(i)->Object().Get<engine::StateAnimator>()) {
      animator->ClearTrigger("hide");
      animator->SetTrigger("show");
      break;
    }
  }
}

void PreselectOption::SetDefaultHighlight(engine::UiSelectable* button) {
  itemToHighlight = engine::Ref<engine::UiSelectable>(button);
}

void PreselectOption::DeselectAll() { StartRoutine(ForceDeselect()); }

engine::Routine PreselectOption::ForceDeselect() {
  co_await engine::WaitSeconds(0.165);
  // Looked up after the wait, so the manager present at that moment is used; without one nothing
  // is cleared.
  UIManager* ui = UIManager::instance();
  if (engine::UiEventSystem* es = ui != nullptr ? ui->eventSystem.Get() : nullptr) es->SetSelected(nullptr);
}
