#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Body2D;
class SceneObject;
}  // namespace engine

// A small loose rock: it starts at a random turn and a slightly random depth (so rocks never
// tie in sprite order), and spins by its own drift on its second physics step.
class SimpleRock : public engine::Component {
 public:
  int stepCounter = 0;
  bool spun = false;
  engine::Ref<engine::Body2D> rb;
  float setZ = 0.0f;

  // The entry of a 3D trigger: attacks on layers 11 and 20 knock the rock about. The engine's
  // 3D physics never reports one, and 2D entries deliberately do not push the rock.
  void OnTriggerEnter3D(const engine::SceneObject& other);

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;
};
