#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

// Switches its object off `time` seconds after each enable. With `stayInPlace` the object
// returns to its placed local position when enabled and then holds that world position while
// its parent moves on.
class DeactivateAfterDelay : public engine::Component {
 public:
  float time = 0.0f;
  bool stayInPlace = false;
  bool isRealtime = false;
  float timer = 0.0f;
  engine::Vec3 worldPos;
  engine::Vec3 startPos;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
};
