#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class CompositeCanvas;
class UiCanvas;
class UiRect;

// The base of drawn UI elements. A graphic drawn with `raycastTarget` set takes pointer hits
// inside its object's UiRect (see UiHitTester). The drawn alpha is colour alpha times the
// enclosing canvas groups' alpha.
class UiGraphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // The UiRect on the same object; null without one.
  UiRect* RectOf() const;
  UiCanvas* Canvas() const;
  float DrawnAlpha() const;
  // Drawn and hit-testable: active, enabled, a raycast target with a UiRect inside a canvas.
  bool IsHitCandidate() const;
  // Draws into the software compositor's canvas at the drawn alpha; the base draws nothing.
  virtual void Composite(CompositeCanvas&) {}
};

// The graphics of a tree in drawing order (parents before children, an object's own graphics in
// component order), skipping objects that are not active in the hierarchy.
void CollectGraphicsInDrawOrder(const Transform& root, std::vector<UiGraphic*>& out);

}  // namespace engine
