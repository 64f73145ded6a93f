#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshSource on its object with its vertex colours. Bounds are the
// mesh's; a point at the origin without a mesh.
class MeshDraw final : public Renderer {
 public:
  engine::Bounds LocalBounds() const override;
  void Composite(CompositeCanvas& canvas) const override;
};

}  // namespace engine
