#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

class SceneObject;
class UiCanvas;
class UiGraphic;

struct UiHit {
  UiGraphic* graphic = nullptr;
  SceneObject* object = nullptr;
  UiCanvas* canvas = nullptr;
};

// Lets pointer events reach the graphics of the canvas on its object (a canvas without an
// enabled hit tester takes no pointer hits). Hits are raycast-target graphics whose rect holds
// the point and whose canvas groups all block the pointer. Top-most first: canvases by
// overlay over the rest, then descending sortOrder (later-found first on ties); within a
// canvas, reverse drawing order (a later sibling, or a child, draws over what comes before).
class UiHitTester final : public Component {
 public:
  static std::vector<UiHit> HitAll(Vec2 screenPoint);
  // The top-most hit; an empty hit (all null) when nothing is under the point.
  static UiHit TopHit(Vec2 screenPoint);
};

}  // namespace engine
