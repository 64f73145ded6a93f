#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiHandlers.h"

class VantryOstrelInputModule;
namespace engine {
class UiEventSystem;
class UiScrollView;
class UiScrollbar;
}  // namespace engine

// Scrolls a plain scroll view by moves while it is selected. The menu input module repeats
// moves faster meanwhile; its own timings come back on every way out.
class MenuScrollerBasic : public engine::Component,
                          public engine::IUiSelectHandler,
                          public engine::IUiDeselectHandler,
                          public engine::IUiMoveHandler,
                          public engine::IUiSubmitHandler,
                          public engine::IUiCancelHandler,
                          public engine::IUiPointerClickHandler {
 public:
  engine::Ref<engine::UiScrollView> scrollRect;
  engine::Ref<engine::UiScrollbar> scrollbar;
  engine::Ref<VantryOstrelInputModule> inputModule;
  float scrollRate = 0.1f;
  float scrollRepeatRate = 0.02f;
  float scrollFirstDelay = 0.4f;
  engine::Ref<engine::UiEventSystem> eventSystem;
  float prevRepeatRate = 0.0f;
  float prevInitialDelay = 0.0f;

  void OnSelect(engine::UiEventData& eventData) override;
  void OnDeselect(engine::UiEventData& eventData) override;
  void OnSubmit(engine::UiEventData& eventData) override;
  void OnPointerClick(engine::UiPointerEventData& eventData) override;
  void OnCancel(engine::UiEventData& eventData) override;
  void OnMove(engine::UiAxisEventData& eventData) override;

 private:
  void RestoreRepeat();
};
