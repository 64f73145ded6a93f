#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEventOf.h"

namespace engine {

class UiRect;
class UiScrollbar;

// A viewport over a taller content rect, scrolled vertically. The content hangs from the
// viewport's top (its anchors and pivot are set to the top edge when scrolled). The normalised
// vertical position is 1 at the top and 0 at the bottom; with content no taller than the
// viewport it reads 1. A linked vertical scrollbar follows the position quietly, and moving
// the scrollbar scrolls the view.
class UiScrollView final : public Component {
 public:
  Ref<UiRect> content;
  Ref<UiRect> viewport;  // unset: the UiRect on this object
  Ref<UiScrollbar> verticalScrollbar;
  UiEventOf<float> changed;

  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  void ScrollToTop() { SetVerticalNormalizedPosition(1.0f); }
  float ViewportHeight() const;
  float ContentHeight() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  UiRect* Viewport() const;
  float Range() const;

  Ref<UiScrollbar> linked_;
  int linkToken_ = 0;
};

}  // namespace engine
