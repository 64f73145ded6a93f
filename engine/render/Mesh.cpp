/*
 * Holds the vertex streams and triangle list of a mesh, checking each list as it is set. Vertices
 * go in first, because the uv, colour and triangle setters compare against the current vertex
 * count.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(std::string meshName) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(meshName);
  return mesh;
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  RecalculateBounds();
}

void Mesh::SetUv(std::vector<Vec2> uv) {
  // An empty list passes and removes the stream; a wrong length leaves the old one in place.
  if (!uv.empty() && uv.size() != vertices_.size()) {
    Log::Error(Format("Mesh '{0}': {1} uvs for {2} vertices", name, uv.size(), vertices_.size()));
    return;
  }
  uv_ = std::move(uv);
}

void Mesh::SetColors(std::vector<Color> colors) {
  if (!colors.empty() && colors.size() != vertices_.size()) {
    Log::Error(Format("Mesh '{0}': {1} colours for {2} vertices", name, colors.size(), vertices_.size()));
    return;
  }
  colors_ = std::move(colors);
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error(Format("Mesh '{0}': {1} triangle indices is not a multiple of 3", name, triangles.size()));
    return false;
  }
  // All indices are checked before the list is moved in, so a failure keeps the old triangles.
  // With 4 vertices, 0 to 3 pass.
  for (int index : triangles) {
    if (index < 0 || index >= VertexCount()) {
      Log::Error(Format("Mesh '{0}': triangle index {1} outside {2} vertices", name, index, VertexCount()));
      return false;
    }
  }
  triangles_ = std::move(triangles);
  return true;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Both corners start at a real vertex, so the origin is not drawn into the box.
  Vec3 lo = vertices_[0], hi = vertices_[0];
  for (const Vec3& v : vertices_) {
    lo = Vec3::Min(lo, v);
    hi = Vec3::Max(hi, v);
  }
  bounds_ = engine::Bounds::FromMinMax(lo, hi);
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = {};
}

}  // namespace engine
