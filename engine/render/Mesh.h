#pragma once

#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

// Triangles over vertices with optional uv and colour streams of the same length. Held by
// std::shared_ptr. Setting vertices recomputes the bounds; triangles must index existing
// vertices (a bad list is logged and not taken).
class Mesh final : public Object, public std::enable_shared_from_this<Mesh> {
 public:
  static std::shared_ptr<Mesh> Create(std::string meshName = {});

  const std::vector<Vec3>& Vertices() const noexcept { return vertices_; }
  void SetVertices(std::vector<Vec3> vertices);
  const std::vector<Vec2>& Uv() const noexcept { return uv_; }
  void SetUv(std::vector<Vec2> uv);
  const std::vector<Color>& Colors() const noexcept { return colors_; }
  void SetColors(std::vector<Color> colors);
  const std::vector<int>& Triangles() const noexcept { return triangles_; }
  bool SetTriangles(std::vector<int> triangles);
  int VertexCount() const noexcept { return int(vertices_.size()); }

  const engine::Bounds& Bounds() const noexcept { return bounds_; }
  void SetBounds(const engine::Bounds& bounds) { bounds_ = bounds; }
  void RecalculateBounds();
  void Clear();

 private:
  std::vector<Vec3> vertices_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  engine::Bounds bounds_;
};

}  // namespace engine
