#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace engine {

// A box collider of the 3D physics, which this engine does not simulate: scene data that uses
// one loads and keeps its settings, and it never reports a contact or trigger. Components
// listening for 3D trigger entries therefore never hear one.
class Collider3D final : public Component {
 public:
  bool isTrigger = false;
  Vec3 center;
  Vec3 size{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
