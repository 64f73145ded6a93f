#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineAlignment { View, TransformZ };

// A polyline through `positions` (world space, or the object's space when `useWorldSpace` is
// off), coloured from start to end, `widthMultiplier` times the start and end widths.
class LineDraw final : public Renderer {
 public:
  bool useWorldSpace = true;
  std::vector<Vec3> positions;
  Color startColor = Color::White();
  Color endColor = Color::White();
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  bool loop = false;
  int capVertices = 0;
  int cornerVertices = 0;
  LineAlignment alignment = LineAlignment::View;

  // The points' box grown by half the widest width on x and y.
  engine::Bounds Bounds() const override;
};

}  // namespace engine
