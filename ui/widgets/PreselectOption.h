#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class UiSelectable;
}

// The entry a screen opens with.
class PreselectOption : public engine::Component {
 public:
  engine::Ref<engine::UiSelectable> itemToHighlight;

  // Selects the entry silently and shows its first animated child; with `deselect` false an
  // existing selection is left alone.
  void HighlightDefault(bool deselect);
  void SetDefaultHighlight(engine::UiSelectable* button);
  // Clears the menus' selection after a short while of game time.
  void DeselectAll();

 private:
  engine::Routine ForceDeselect();
};
