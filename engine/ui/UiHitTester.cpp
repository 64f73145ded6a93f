/*
 * Finds the graphics under a screen point by ordering the root canvases top-most first, then
 * walking each canvas's drawing order backwards. Nothing is cached, so each call reflects the
 * scene as it stands.
 */
#include "engine/ui/UiHitTester.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

REFLECT_TYPE(engine::UiHitTester, engine::Component) {}

namespace engine {

namespace {

int Layer(const UiCanvas& c) { return c.renderMode == UiRenderMode::Overlay ? 1 : 0; }

}  // namespace

std::vector<UiHit> UiHitTester::HitAll(Vec2 screenPoint) {
  std::vector<UiCanvas*> roots;
  for (UiCanvas* c : World::FindAll<UiCanvas>()) {
    // Nested canvases are left out because the walk from their root already gathers their
    // graphics; listing them would report hits twice.
    if (!c->IsActiveAndEnabled() || &c->RootCanvas() != c) continue;
    const UiHitTester* tester = c->Object().Get<UiHitTester>();
    if (tester == nullptr || !tester->IsActiveAndEnabled()) continue;
    roots.push_back(c);
  }
  // Later-found canvases first among equals, so the stable sort keeps "later on top".
  std::reverse(roots.begin(), roots.end());
  // Found in the order A (overlay, 0), B (overlay, 0), C (not overlay, 50), the canvases are
  // reversed to C, B, A and sorted to B, A, C: layer counts before sortOrder.
  std::stable_sort(roots.begin(), roots.end(), [](const UiCanvas* a, const UiCanvas* b) {
    if (Layer(*a) != Layer(*b)) return Layer(*a) > Layer(*b);
    return a->sortOrder > b->sortOrder;
  });

  std::vector<UiHit> hits;
  std::vector<UiGraphic*> drawn;
  for (UiCanvas* canvas : roots) {
    drawn.clear();
    CollectGraphicsInDrawOrder(canvas->Transform(), drawn);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
      UiGraphic* g = *it;
      // This check also guarantees the rect that is dereferenced below.
      if (!g->IsHitCandidate()) continue;
      if (!UiCanvasGroup::BlocksPointer(g->Object())) continue;
      if (!g->RectOf()->ContainsScreenPoint(screenPoint, canvas->EventCamera())) continue;
      hits.push_back(UiHit{g, &g->Object(), canvas});
    }
  }
  return hits;
}

UiHit UiHitTester::TopHit(Vec2 screenPoint) {
  auto hits = HitAll(screenPoint);
  return hits.empty() ? UiHit{} : hits.front();
}

}  // namespace engine
