#pragma once

#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

// A selectable that raises `onClick` on a left click or a submit, while active, enabled and
// interactable.
class UiButton final : public UiSelectable {
 public:
  UiEvent onClick;

  // Raises onClick under the same conditions as a click.
  void Press();

  void OnPointerClick(UiPointerEventData& eventData) override;
  void OnSubmit(UiEventData& eventData) override;
};

}  // namespace engine
