#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace engine {

class Mesh;

// Holds the mesh a MeshDraw on the same object draws.
class MeshSource final : public Component {
 public:
  Asset<Mesh> mesh;
};

}  // namespace engine
