/*
 * Computes a UI rectangle from its anchors, pivot and parent, and writes the placement into the
 * Transform for world-space use. Rect climbs through the parent rectangles to find the size and
 * changes nothing. SyncTransform makes the same climb to write positions, and WorldCorners and
 * ContainsScreenPoint call it before converting points. After a field change the Transform
 * therefore keeps its former placement until one of these runs.
 */
#include "engine/ui/UiRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiLayoutGroup.h"

REFLECT_TYPE(engine::UiRect, engine::Component) {
  REFLECT_FIELD(anchorMin);
  REFLECT_FIELD(anchorMax);
  REFLECT_FIELD(pivot);
  REFLECT_FIELD(anchoredPosition);
  REFLECT_FIELD(sizeDelta);
}

namespace engine {

// Looks at the direct parent only: an object without a UiRect in between makes this rectangle a
// root.
UiRect* UiRect::ParentRect() const {
  const engine::Transform* parent = Object().Transform().Parent();
  return parent != nullptr ? parent->Object().Get<UiRect>() : nullptr;
}

UiCanvas* UiRect::Canvas() const { return Object().GetInParents<UiCanvas>(true); }

bool UiRect::IsScreenRoot() const {
  if (ParentRect() != nullptr) return false;
  const UiCanvas* canvas = Object().Get<UiCanvas>();
  return canvas != nullptr && canvas->IsScreenSpace();
}

engine::Rect UiRect::Rect() const {
  Vec2 size = sizeDelta;
  if (const UiRect* parent = ParentRect()) {
    const Vec2 parentSize = parent->Rect().Size();
    // Anchors 0 and 1 in a parent 800 wide with sizeDelta.x -20 give a width of 780; equal anchors
    // leave just sizeDelta.
    size = Vec2((anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
                (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y);
  } else if (IsScreenRoot()) {
    // A screen 1920 pixels wide at scale 2 is 960 units; SyncTransform puts the same scale on the
    // root, which turns units back into pixels.
    const float scale = Object().Get<UiCanvas>()->ScaleFactor();
    size = Vec2(float(Render::ScreenWidth()) / scale, float(Render::ScreenHeight()) / scale);
  }
  // The pivot is the local origin, so width 100 with pivot.x 0.25 runs from -25 to 75.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The inverse of the size formula in Rect. Without a parent rectangle the span stays zero and
// sizeDelta becomes the size itself; a screen root takes its size from the screen, whatever is
// stored here.
void UiRect::SetSize(Vec2 size) {
  Vec2 span;
  if (const UiRect* parent = ParentRect()) {
    const Vec2 parentSize = parent->Rect().Size();
    span = Vec2((anchorMax.x - anchorMin.x) * parentSize.x, (anchorMax.y - anchorMin.y) * parentSize.y);
  }
  sizeDelta = Vec2(size.x - span.x, size.y - span.y);
}

void UiRect::SyncTransform() {
  engine::Transform& t = Object().Transform();
  if (UiRect* parent = ParentRect()) {
    // The parent goes first so that the whole chain is current before a world position is read
    // through it.
    parent->SyncTransform();
    const engine::Rect pr = parent->Rect();
    const Vec2 ref(anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                   anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
    // The parent's rectangle is measured from its pivot, which is also the origin of this local
    // position. For a parent 200 wide with pivot.x 0.5, pr.x is -100, so a reference of 0.5 plus
    // an anchored offset of 10 gives x = 10. The existing z is kept.
    const Vec3 local(pr.x + ref.x * pr.width + anchoredPosition.x, pr.y + ref.y * pr.height + anchoredPosition.y,
                     t.LocalPosition().z);
    if (!(t.LocalPosition() == local)) t.SetLocalPosition(local);
  } else if (IsScreenRoot()) {
    // World space of a screen-space canvas is screen pixels: the root covers 0..W, 0..H.
    const float scale = Object().Get<UiCanvas>()->ScaleFactor();
    const Vec3 position(pivot.x * float(Render::ScreenWidth()), pivot.y * float(Render::ScreenHeight()), 0.0f);
    const Vec3 scale3(scale, scale, 1.0f);
    if (!(t.LocalPosition() == position)) t.SetLocalPosition(position);
    if (!(t.LocalScale() == scale3)) t.SetLocalScale(scale3);
  }
}

std::array<Vec3, 4> UiRect::WorldCorners() {
  SyncTransform();
  const engine::Rect r = Rect();
  const engine::Transform& t = Object().Transform();
  return {t.PointToWorld(Vec3(r.XMin(), r.YMin(), 0.0f)), t.PointToWorld(Vec3(r.XMin(), r.YMax(), 0.0f)),
          t.PointToWorld(Vec3(r.XMax(), r.YMax(), 0.0f)), t.PointToWorld(Vec3(r.XMax(), r.YMin(), 0.0f))};
}

bool UiRect::ContainsScreenPoint(Vec2 screenPoint, const Camera* camera) {
  SyncTransform();
  const engine::Transform& t = Object().Transform();
  const UiCanvas* canvas = Canvas();
  Vec3 local;
  if (canvas == nullptr || canvas->IsScreenSpace()) {
    local = t.PointToLocal(Vec3(screenPoint.x, screenPoint.y, 0.0f));
  } else {
    if (camera == nullptr) camera = Camera::Main();
    if (camera == nullptr) return false;
    // Cast the screen ray onto the rectangle's plane.
    const Vec3 nearPoint = camera->ScreenToWorld(Vec3(screenPoint.x, screenPoint.y, camera->nearPlane));
    const Vec3 farPoint = camera->ScreenToWorld(Vec3(screenPoint.x, screenPoint.y, camera->farPlane));
    const Vec3 a = t.PointToLocal(nearPoint);
    const Vec3 b = t.PointToLocal(farPoint);
    const float dz = b.z - a.z;
    // The ray runs parallel to the plane, and dividing by dz would blow up. Off the plane it
    // misses; within it the near point is tested.
    if (std::fabs(dz) < 1e-9f) {
      if (std::fabs(a.z) > 1e-4f) return false;
      local = a;
    } else {
      // Finds where local z reaches zero: a.z = -2 and b.z = 8 give k = 0.2, a fifth of the way
      // from a to b.
      const float k = -a.z / dz;
      local = Vec3(a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, 0.0f);
    }
  }
  const engine::Rect r = Rect();
  // All four edges count as inside.
  return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

bool UiRect::ParentHasLayoutGroup() const {
  const engine::Transform* parent = Object().Transform().Parent();
  if (parent == nullptr) return false;
  const UiLayoutGroup* group = parent->Object().Get<UiLayoutGroup>();
  return group != nullptr && group->Enabled();
}

}  // namespace engine
