/*
 * Moves a scrollbar by a fixed amount per move event and lends the input module its own repeat
 * timings while selected. OnSelect saves the module's two timings before overwriting them, and the
 * deselect, submit, click and cancel handlers all write them back through RestoreRepeat. The
 * module is shared state, so a way out that skipped the restore would leave its fast repeat
 * running elsewhere.
 */
#include "ui/widgets/MenuScrollerBasic.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiScrollbar.h"
#include "input/VantryOstrelInputModule.h"

REFLECT_TYPE(MenuScrollerBasic, engine::Component) {
  REFLECT_FIELD(scrollRect);
  REFLECT_FIELD(scrollbar);
  REFLECT_FIELD(inputModule);
  REFLECT_FIELD(scrollRate);
  REFLECT_FIELD(scrollRepeatRate);
  REFLECT_FIELD(scrollFirstDelay);
  REFLECT_FIELD(eventSystem);
}

void MenuScrollerBasic::OnSelect(engine::UiEventData&) {
  VantryOstrelInputModule* module = inputModule.Get();
  if (module == nullptr) return;
  prevInitialDelay = module->moveRepeatFirstDuration;
  prevRepeatRate = module->moveRepeatDelayDuration;
  module->moveRepeatFirstDuration = scrollFirstDelay;
  module->moveRepeatDelayDuration = scrollRepeatRate;
}

// The saved values are kept, so a submit followed by a deselect just writes the same timings
// twice.
void MenuScrollerBasic::RestoreRepeat() {
  VantryOstrelInputModule* module = inputModule.Get();
  if (module == nullptr) return;
  module->moveRepeatFirstDuration = prevInitialDelay;
  module->moveRepeatDelayDuration = prevRepeatRate;
}

void MenuScrollerBasic::OnDeselect(engine::UiEventData&) { RestoreRepeat(); }
void MenuScrollerBasic::OnSubmit(engine::UiEventData&) { RestoreRepeat(); }
void MenuScrollerBasic::OnPointerClick(engine::UiPointerEventData&) { RestoreRepeat(); }
void MenuScrollerBasic::OnCancel(engine::UiEventData&) { RestoreRepeat(); }

void MenuScrollerBasic::OnMove(engine::UiAxisEventData& eventData) {
  engine::UiScrollbar* bar = scrollbar.Get();
  if (bar == nullptr) return;
  // Up raises the bar's value: at the default rate 0.5 becomes 0.6. Left and right moves do
  // nothing.
  if (eventData.moveDir == engine::UiMoveDirection::Up) bar->SetValue(bar->Value() + scrollRate);
  if (eventData.moveDir == engine::UiMoveDirection::Down) bar->SetValue(bar->Value() - scrollRate);
}
