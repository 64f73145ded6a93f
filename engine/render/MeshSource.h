#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Mesh;

// Holds the mesh a MeshDraw on the same object draws.
class MeshSource final : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
