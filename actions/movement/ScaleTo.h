#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// How ScaleTo eases from the start scale to the target. Stored by number.
enum class ScaleToCurves : int32_t { Linear = 0, QuadraticOut = 1, SinusoidalOut = 2 };

// Tweens the object's local scale to `target` over `duration` seconds after `delay` seconds,
// lands exactly on it and finishes.
class ScaleTo final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::Vec3Param target;
  engine::FloatParam duration{1.0f};
  engine::FloatParam delay{0.0f};
  ScaleToCurves curve = ScaleToCurves::Linear;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

  // The eased progress for t in [0, 1].
  static float Evaluate(ScaleToCurves curve, float t);

 private:
  void Step();

  float timer = 0.0f;
  engine::Ref<engine::Transform> transform;
  engine::Vec3 startScale;
};
