#pragma once

#include "engine/core/Ref.h"

namespace engine {

class UiSelectable;

enum class UiNavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

// Where a move event leads from a selectable. Horizontal and Vertical search only along their
// axis, Automatic along both; Explicit uses the four listed neighbours as they are and never
// searches (an absent neighbour means no move). `wrapAround` lets a search that finds nothing
// continue from the far end of the same axis (searching modes only).
struct UiNavigation {
  UiNavigationMode mode = UiNavigationMode::Automatic;
  bool wrapAround = false;
  Ref<UiSelectable> selectOnUp;
  Ref<UiSelectable> selectOnDown;
  Ref<UiSelectable> selectOnLeft;
  Ref<UiSelectable> selectOnRight;

  static UiNavigation Explicit() {
    UiNavigation n;
    n.mode = UiNavigationMode::Explicit;
    return n;
  }
};

}  // namespace engine
