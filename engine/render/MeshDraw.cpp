/*
 * Finds the mesh through the MeshSource on the same object, reports its bounds and feeds its
 * triangles to the canvas. Compositing moves every vertex to world space once, then hands over
 * index triples with the material's main texture and tint.
 */
#include "engine/render/MeshDraw.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshSource.h"

namespace engine {

engine::Bounds MeshDraw::LocalBounds() const {
  const MeshSource* source = Object().Get<MeshSource>();
  if (source == nullptr || !source->mesh) return {};
  return source->mesh->Bounds();
}

}  // namespace engine

#include "engine/core/Transform.h"
#include "engine/render/Compositor.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

void MeshDraw::Composite(CompositeCanvas& canvas) const {
  const MeshSource* source = Object().Get<MeshSource>();
  const Mesh* mesh = source != nullptr ? source->mesh.Get() : nullptr;
  if (mesh == nullptr) return;
  const Material* material = SharedMaterial().Get();
  const std::shared_ptr<Texture> texture = material != nullptr ? material->MainTexture() : nullptr;
  // Asking HasProperty first avoids the warning and zero colour of an undeclared read; white
  // leaves the vertex colours as they are when multiplied.
  const Color tint = material != nullptr && material->HasProperty("_Color") ? material->GetColor() : Color::White();
  const auto& vertices = mesh->Vertices();
  const auto& uv = mesh->Uv();
  const auto& colors = mesh->Colors();
  const engine::Transform& t = Transform();
  std::vector<CompositeCanvas::Vertex> world(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    // The uv and colour streams may be empty, so each vertex has a fallback.
    world[i] = {t.PointToWorld(vertices[i]), i < uv.size() ? uv[i] : Vec2(), i < colors.size() ? colors[i] : Color::White()};
  }
  const auto& triangles = mesh->Triangles();
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    canvas.Triangle(world[size_t(triangles[i])], world[size_t(triangles[i + 1])], world[size_t(triangles[i + 2])],
                    texture.get(), tint);
  }
}

}  // namespace engine
