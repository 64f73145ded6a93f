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
