#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiHandlers.h"

class HeroActions;
class InputHandler;
namespace engine {
class UiRecyclingList;
}

// Scrolls a recycling list whose cells are not selectables by held up and down input while
// the list is selected: a press glides one cell, a hold scrolls on after a first delay, and
// the release glides to the next whole cell. Times count the unscaled clock, so the list
// scrolls while the game is paused.
class MenuScroller : public engine::Component, public engine::IUiSelectHandler, public engine::IUiDeselectHandler {
 public:
  engine::Ref<engine::UiRecyclingList> scrollRect;
  float scrollFirstDelay = 0.0f;
  float scrollLerpTime = 0.0f;
  engine::Curve scrollLerpCurve = engine::Curve::Linear();
  // Cells per second while held, and while held on the right stick.
  float scrollRepeatAmount = 0.0f;
  float scrollRepeatAmountFast = 0.0f;
  int previousScrollDir = 0;
  bool isSelected = false;
  // Unscaled seconds since start before which a held direction waits.
  double nextScrollTime = 0.0;
  engine::RoutineHandle scrollRoutine;

  // The hero's action set, through the input handler taken at creation.
  HeroActions* inputActions() const;

  void OnSelect(engine::UiEventData& eventData) override;
  void OnDeselect(engine::UiEventData& eventData) override;
  void Deselect();

  // dir: 1 down, -1 up, 0 none; fast: held on the right stick.
  void DoInput(int dir, bool fast);
  engine::Routine ScrollLerped(int direction);

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  // Cell size over content size; 0 for an empty list, which takes no step.
  float Step() const;

  engine::Ref<InputHandler> inputHandler_;
};
