/*
 * Turns held direction input into list scrolling, one decision a frame. OnFrame folds buttons and
 * right stick into a direction, and DoInput weighs it against the previous frame's to choose a
 * glide, a wait or a continuous move. Positions are normalised, so the cell fraction from Step is
 * the unit of both kinds of movement. scrollRoutine holds the current glide, which is stopped
 * before another movement takes over.
 */
#include "ui/widgets/MenuScroller.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiRecyclingList.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"

REFLECT_TYPE(MenuScroller, engine::Component) {
  REFLECT_FIELD(scrollRect);
  REFLECT_FIELD(scrollFirstDelay);
  REFLECT_FIELD(scrollLerpTime);
  REFLECT_FIELD(scrollLerpCurve);
  REFLECT_FIELD(scrollRepeatAmount);
  REFLECT_FIELD(scrollRepeatAmountFast);
  REFLECT_METHOD(Deselect);
}

void MenuScroller::OnCreate() { inputHandler_ = engine::Ref<InputHandler>(InputHandler::Instance); }

HeroActions* MenuScroller::inputActions() const {
  const InputHandler* input = inputHandler_.Get();
  return input != nullptr ? input->inputActions.get() : nullptr;
}

void MenuScroller::OnEnable() {
  isSelected = false;
  previousScrollDir = 0;
}

void MenuScroller::OnSelect(engine::UiEventData&) { isSelected = true; }
void MenuScroller::OnDeselect(engine::UiEventData&) { isSelected = false; }
void MenuScroller::Deselect() { isSelected = false; }

void MenuScroller::OnFrame() {
  if (!isSelected) return;
  const HeroActions* actions = inputActions();
  if (actions == nullptr) return;
  // Opposite inputs cancel out and matching ones add up to 2 or -2, so DoInput goes by the sign
  // alone.
  const int dir = (actions->down.IsPressed() ? 1 : 0) - (actions->up.IsPressed() ? 1 : 0) -
                  (actions->rs_up.IsPressed() ? 1 : 0) + (actions->rs_down.IsPressed() ? 1 : 0);
  const bool fast = actions->rs_up.IsPressed() || actions->rs_down.IsPressed();
  DoInput(dir, fast);
  // Stored after DoInput, which needs the previous frame's direction to tell a new press from a
  // hold.
  previousScrollDir = dir;
}

float MenuScroller::Step() const {
  const engine::UiRecyclingList* list = scrollRect.Get();
  if (list == nullptr) return 0.0f;
  const float content = list->ContentSize();
  // The negated test turns away a NaN size as well as zero. A cell of 50 in content of 1000 gives
  // a step of 0.05.
  if (!(content > 0.0f)) return 0.0f;
  const float step = list->cellSize / content;
  return std::isfinite(step) ? step : 0.0f;
}

void MenuScroller::DoInput(int dir, bool fast) {
  const bool lerping = scrollRoutine.IsRunning();
  if (dir != 0) {
    if (engine::Time::UnscaledNowDouble() < nextScrollTime) return;
    StopRoutine(scrollRoutine);
    // The right stick skips the opening glide and scrolls at once.
    if (fast || previousScrollDir != 0) {
      engine::UiRecyclingList* list = scrollRect.Get();
      const float step = Step();
      if (list == nullptr || step == 0.0f) return;
      const float amount = fast ? scrollRepeatAmountFast : scrollRepeatAmount;
      const float move = step * amount * engine::Time::UnscaledDelta();
      list->SetNormalizedPosition(list->NormalizedPosition() + (dir > 0 ? move : -move));
    } else {
      nextScrollTime = engine::Time::UnscaledNowDouble() + scrollFirstDelay;
      scrollRoutine = StartRoutine(ScrollLerped(dir));
    }
    return;
  }
  // A running glide already ends on the cell grid, so only a continuous move needs one on release.
  if (previousScrollDir != 0 && !lerping) scrollRoutine = StartRoutine(ScrollLerped(previousScrollDir));
  nextScrollTime = 0.0;
}

engine::Routine MenuScroller::ScrollLerped(int direction) {
  const float cell = Step();
  if (cell == 0.0f) co_return;
  const float step = direction < 0 ? -cell : cell;
  // A nonzero step means the list was found, hence no null check. With cells of 0.1, going down
  // from 0.42 rounds 5.2 to 5 and lands on 0.5.
  const float start = scrollRect.Get()->NormalizedPosition();
  // Onto the cell grid, a half going to the even cell.
  const float target = engine::Math::Round((start + step) / cell) * cell;
  float elapsed = 0.0f;
  // A scrollLerpTime of 0 skips the loop, and so the division, and goes straight to the target.
  while (elapsed < scrollLerpTime) {
    engine::UiRecyclingList* list = scrollRect.Get();
    if (list == nullptr) co_return;
    const float t = scrollLerpCurve.Evaluate(elapsed / scrollLerpTime);
    list->SetNormalizedPosition(engine::Math::Clamp01(start + (target - start) * t));
    co_await engine::NextFrame{};
    elapsed += engine::Time::UnscaledDelta();
  }
  if (engine::UiRecyclingList* list = scrollRect.Get()) list->SetNormalizedPosition(target);
}
