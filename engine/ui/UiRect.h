#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

class Camera;
class UiCanvas;

// The rectangle of a UI object, placed inside its parent's rectangle. Anchors are normalised
// points of the parent's rectangle; the size is the anchors' span of the parent's size plus
// `sizeDelta`, and the pivot (normalised in the own rectangle) sits at the anchors' reference
// point (lerped by the pivot) plus `anchoredPosition`. Units are canvas units: screen pixels
// divided by the canvas scale on a screen-space canvas.
// A UiRect without a parent UiRect is a root: on a screen-space canvas it covers the screen,
// otherwise its size is `sizeDelta`. The object's Transform is kept in step (local position,
// and the scale of a screen-space root) whenever the rectangle is read through WorldCorners or
// ContainsScreenPoint, so world reads follow every change.
class UiRect final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100.0f, 100.0f};

  // In the object's local space, the pivot at the origin: (xMin, yMin, width, height).
  engine::Rect Rect() const;
  Vec2 Size() const { return Rect().Size(); }
  // Sets sizeDelta so that the size reads `size` under the current anchors and parent.
  void SetSize(Vec2 size);

  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<Vec3, 4> WorldCorners();
  // Whether the screen point (pixels from the bottom left) falls inside. On a screen-space
  // canvas the camera is not needed (world space is screen space); on a world canvas the
  // point is projected through `camera` (the main camera when null) onto the rectangle's plane.
  bool ContainsScreenPoint(Vec2 screenPoint, const Camera* camera = nullptr);

  // The parent's UiRect; null for a root.
  UiRect* ParentRect() const;
  // The nearest UiCanvas on this object or an ancestor; null outside any canvas.
  UiCanvas* Canvas() const;
  // Whether the parent object carries an enabled UiLayoutGroup (which then places this rect).
  bool ParentHasLayoutGroup() const;

  // Writes the placement into the Transform, ancestors first.
  void SyncTransform();

 private:
  bool IsScreenRoot() const;
};

}  // namespace engine
