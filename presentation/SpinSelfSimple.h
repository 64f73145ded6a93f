#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Body2D;
}

// Spins a flung piece by its sideways speed, 0.01 s after it is enabled (or when DoSpin is
// called, with `waitForCall`).
class SpinSelfSimple : public engine::Component {
 public:
  bool randomStartRotation = false;
  float spinFactor = 0.0f;
  bool waitForCall = false;
  engine::Ref<engine::Body2D> rb;
  bool timing = false;
  float timer = 0.0f;

  void DoSpin();

 protected:
  void OnEnable() override;
  void OnFrame() override;
};
