#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}  // namespace engine

// Undoes a mirrored parent each frame: a negative world x scale flips the local x scale. Only x is
// corrected; `x` and `y` are kept for the scene data that sets them.
class KeepWorldScalePositive : public engine::Component {
 public:
  bool x = false;
  bool y = false;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  // Kept so the per-frame check reads the transform without going through the object.
  engine::Transform* transform_ = nullptr;
};
