#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {
class Transform;
}

// Keeps a particle object's x scale signed like its ancestor's, so that a mirrored parent
// mirrors its particles; once the ancestor is gone the particles stay unmirrored.
class SetParticleScale : public engine::Component {
 public:
  bool grandParent = false;
  bool greatGrandParent = false;
  float parentXScale = 0.0f;
  float selfXScale = 0.0f;
  engine::Vec3 scaleVector;
  bool unparented = false;

  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::Transform> parent;
};
