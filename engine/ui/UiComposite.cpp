// The compositor's view of the UI: every active root canvas, by ascending sort order (ties in
// creation order), draws its graphics in hierarchy order, each at colour alpha times its canvas
// groups' alpha. Overlay canvases, and camera canvases without a camera, draw over the screen
// after every camera; a camera canvas draws into its camera's picture and a world canvas into
// that of every camera whose mask holds its layer, after the camera's renderers.

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Compositor.h"
#include "engine/render/Render.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/TextDraw.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace engine {

namespace {

// A rectangle in the object's local space, its texture coordinates given by `uv`.
void DrawRect(CompositeCanvas& canvas, const engine::Transform& t, const Rect& r, const Rect& uv,
              const Texture* texture, Color tint) {
  auto at = [&](float x, float y, float u, float v) {
    return CompositeCanvas::Vertex{t.PointToWorld(Vec3(x, y, 0.0f)), Vec2(u, v), Color::White()};
  };
  canvas.Quad(at(r.XMin(), r.YMin(), uv.XMin(), uv.YMin()), at(r.XMax(), r.YMin(), uv.XMax(), uv.YMin()),
              at(r.XMax(), r.YMax(), uv.XMax(), uv.YMax()), at(r.XMin(), r.YMax(), uv.XMin(), uv.YMax()), texture,
              tint);
}

Color Drawn(const UiGraphic& g) {
  Color c = g.color;
  c.a = g.DrawnAlpha();
  return c;
}

enum class Where { Screen, OwnCamera, SeeingCameras };

Where PlaceOf(const UiCanvas& canvas) {
  switch (canvas.renderMode) {
    case UiRenderMode::World:
      return Where::SeeingCameras;
    case UiRenderMode::Camera: {
      const Camera* camera = canvas.worldCamera.Get();
      return camera != nullptr && camera->IsActiveAndEnabled() ? Where::OwnCamera : Where::Screen;
    }
    case UiRenderMode::Overlay:
      break;
  }
  return Where::Screen;
}

// The active root canvases to draw for `camera` (null: the screen), in drawing order.
std::vector<UiCanvas*> CanvasesFor(const Camera* camera) {
  std::vector<UiCanvas*> roots;
  for (UiCanvas* c : World::FindAll<UiCanvas>()) {
    if (!c->IsActiveAndEnabled() || &c->RootCanvas() != c) continue;
    const Where where = PlaceOf(*c);
    const bool wanted = camera == nullptr ? where == Where::Screen
                        : where == Where::OwnCamera ? c->worldCamera.Get() == camera
                        : where == Where::SeeingCameras
                            ? (uint32_t(camera->layerMask) & (1u << uint32_t(c->Object().Layer()))) != 0
                            : false;
    if (wanted) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const UiCanvas* a, const UiCanvas* b) { return a->sortOrder < b->sortOrder; });
  return roots;
}

void DrawCanvases(const std::vector<UiCanvas*>& roots, CompositeCanvas& canvas) {
  std::vector<UiGraphic*> graphics;
  for (UiCanvas* root : roots) {
    graphics.clear();
    CollectGraphicsInDrawOrder(root->Transform(), graphics);
    for (UiGraphic* g : graphics) {
      if (g->IsActiveAndEnabled()) g->Composite(canvas);
    }
  }
}

void DrawForCamera(const Camera& camera, CompositeCanvas& canvas) {
  const std::vector<UiCanvas*> roots = CanvasesFor(&camera);
  if (roots.empty()) return;
  std::vector<UiCanvas*> world, screen;
  for (UiCanvas* c : roots) (c->renderMode == UiRenderMode::World ? world : screen).push_back(c);
  DrawCanvases(world, canvas);
  if (screen.empty()) return;
  // A camera canvas's world space is screen pixels; its camera's picture may be another size.
  const float sw = float(std::max(1, Render::ScreenWidth())), sh = float(std::max(1, Render::ScreenHeight()));
  CompositeCanvas inPicture(canvas.Pixels(), canvas.Width(), canvas.Height(),
                            Vec2(float(canvas.Width()) / sw, float(canvas.Height()) / sh), canvas.PixelRect());
  DrawCanvases(screen, inPicture);
}

void DrawOverScreen(CompositeCanvas& canvas) { DrawCanvases(CanvasesFor(nullptr), canvas); }

const bool uiCompositeRegistered = [] {
  Compositor::AddLayer(DrawForCamera, DrawOverScreen);
  return true;
}();

}  // namespace

void UiImage::Composite(CompositeCanvas& canvas) {
  UiRect* rect = RectOf();
  if (rect == nullptr) return;
  rect->SyncTransform();
  Rect r = rect->Rect();
  const Sprite* s = sprite.Get();
  if (s != nullptr && preserveAspect && s->PixelRect().width > 0.0f && s->PixelRect().height > 0.0f &&
      r.width > 0.0f && r.height > 0.0f) {
    // The largest rectangle of the sprite's shape inside the rect, centred.
    const float aspect = s->PixelRect().width / s->PixelRect().height;
    const float width = std::min(r.width, r.height * aspect), height = width / aspect;
    r = Rect(r.x + (r.width - width) / 2, r.y + (r.height - height) / 2, width, height);
  }
  DrawRect(canvas, Transform(), r, s != nullptr ? s->TextureRect() : Rect(0, 0, 1, 1),
           s != nullptr ? s->GetTexture().Get() : nullptr, Drawn(*this));
}

void UiRawImage::Composite(CompositeCanvas& canvas) {
  UiRect* rect = RectOf();
  if (rect == nullptr) return;
  rect->SyncTransform();
  DrawRect(canvas, Transform(), rect->Rect(), uvRect, texture.Get(), Drawn(*this));
}

void UiText::Composite(CompositeCanvas& canvas) {
  Vec2 centre;
  if (UiRect* rect = RectOf()) {
    rect->SyncTransform();
    centre = rect->Rect().Center();
  }
  TextDraw::Glyphs(Layout(), Transform(), centre, Drawn(*this), canvas);
}

}  // namespace engine
