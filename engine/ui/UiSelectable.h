#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiHandlers.h"
#include "engine/ui/UiNavigation.h"

namespace engine {

class UiGraphic;

// How the look follows the state; stored only (nothing is tinted headless).
enum class UiTransition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
enum class UiSelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

// A focusable widget. It takes part in navigation while active, enabled and interactable.
// `interactable` is its own switch; IsInteractable also needs every enclosing canvas group to
// be interactable. The handlers are virtual so game widgets can replace them; the base ones
// keep the state (selected, pointer inside, pressed), navigate on move, and select on a left
// pointer press.
class UiSelectable : public Component,
                     public IUiSelectHandler,
                     public IUiDeselectHandler,
                     public IUiMoveHandler,
                     public IUiSubmitHandler,
                     public IUiCancelHandler,
                     public IUiPointerEnterHandler,
                     public IUiPointerExitHandler,
                     public IUiPointerDownHandler,
                     public IUiPointerUpHandler,
                     public IUiPointerClickHandler {
 public:
  ~UiSelectable() override;

  bool interactable = true;
  UiNavigation navigation;
  UiTransition transition = UiTransition::ColorTint;
  Ref<UiGraphic> targetGraphic;

  bool IsInteractable() const;
  // Makes this the current event system's selection (nothing without an event system).
  void Select();
  // Shows the highlighted state without touching the selection; cleared by the next select,
  // deselect or pointer exit.
  void Highlight();
  bool IsSelectedState() const noexcept { return selected_; }
  bool IsPointerInside() const noexcept { return pointerInside_; }
  bool IsPressedState() const noexcept { return pointerDown_; }
  UiSelectionState CurrentState() const;

  // The neighbour a move in `direction` leads to under the navigation mode; null for none.
  UiSelectable* FindSelectable(UiMoveDirection direction);
  UiSelectable* FindSelectableOnUp() { return FindSelectable(UiMoveDirection::Up); }
  UiSelectable* FindSelectableOnDown() { return FindSelectable(UiMoveDirection::Down); }
  UiSelectable* FindSelectableOnLeft() { return FindSelectable(UiMoveDirection::Left); }
  UiSelectable* FindSelectableOnRight() { return FindSelectable(UiMoveDirection::Right); }

  // Active and enabled selectables, in the order they were enabled.
  static const std::vector<UiSelectable*>& All();

  void OnSelect(UiEventData& eventData) override;
  void OnDeselect(UiEventData& eventData) override;
  void OnMove(UiAxisEventData& eventData) override;
  void OnSubmit(UiEventData&) override {}
  void OnCancel(UiEventData&) override {}
  void OnPointerEnter(UiPointerEventData& eventData) override;
  void OnPointerExit(UiPointerEventData& eventData) override;
  void OnPointerDown(UiPointerEventData& eventData) override;
  void OnPointerUp(UiPointerEventData& eventData) override;
  void OnPointerClick(UiPointerEventData&) override {}

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Selects `target` (when set) through the event system of the event, or the current one.
  void Navigate(UiEventData& eventData, UiSelectable* target);

 private:
  UiSelectable* Search(UiMoveDirection direction, bool wrap);
  void Unlist();

  bool selected_ = false;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool highlightShown_ = false;
  bool listed_ = false;
};

}  // namespace engine
