#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Body2D;
}

// One flung piece of a breakable: settles on its depth when launched and spins once by its
// sideways speed at the next physics step. A reused piece launches and spins again.
class DebrisPiece : public engine::Component {
 public:
  bool resetOnDisable = true;
  bool forceZ = true;
  float forcedZ = 0.015f;
  bool randomStartRotation = false;
  float zRandomRadius = 0.000999f;
  float spinFactor = 10.0f;

  bool DidLaunch() const noexcept { return didLaunch; }
  bool DidSpin() const noexcept { return didSpin; }

  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnDisable() override;

 private:
  void Launch();
  void Spin();

  bool didLaunch = false;
  bool didSpin = false;
  engine::Ref<engine::Body2D> body;
};
