#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}  // namespace engine

// Undoes a mirrored parent after all per-frame work, so it sees what the frame turned: a negative world x scale flips the local x scale. Only x is
// corrected; `x` and `y` are kept for the scene data that sets them.
class KeepWorldScalePositiveLate : public engine::Component {
 public:
  bool x = false;
  bool y = false;

 protected:
  void OnCreate() override;
  void OnLateFrame() override;

 private:
  // Kept so the per-frame check reads the transform without going through the object.
  engine::Transform* transform_ = nullptr;
};
