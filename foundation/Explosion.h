#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Routine.h"

// Pool demonstration: shrinks along its curve over `duration` seconds, then recycles itself.
class Explosion final : public engine::Component {
 public:
  engine::Curve animationCurve;
  float duration = 1.0f;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Run();
};
