/*
 * Eases an object's local scale from its value at entry to a goal. Entry restarts the timer,
 * captures the transform and start scale, and takes the first step; each frame then advances the
 * timer, maps it to a progress value, shapes that by the curve and writes the blend.
 */
#include "actions/movement/ScaleTo.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ENUM(ScaleToCurves, "ScaleToCurves") {
  REFLECT_ENUM_VALUE(Linear);
  REFLECT_ENUM_VALUE(QuadraticOut);
  REFLECT_ENUM_VALUE(SinusoidalOut);
}

REFLECT_ACTION(ScaleTo, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(target);
  REFLECT_FIELD(duration);
  REFLECT_FIELD(delay);
  REFLECT_FIELD(curve);
}

void ScaleTo::Reset() {
  gameObject = engine::OwnerObject::Owner();
  target = engine::Vec3Param();
  duration = engine::FloatParam(1.0f);
  delay = engine::FloatParam(0.0f);
  curve = ScaleToCurves::Linear;
}

float ScaleTo::Evaluate(ScaleToCurves c, float t) {
  // Each curve maps 0 to 0 and 1 to 1. Halfway, linear gives 0.5, quadratic 0.75 and sinusoidal
  // about 0.71, so the latter two start fast and slow down.
  switch (c) {
    case ScaleToCurves::QuadraticOut: return t * (2.0f - t);
    case ScaleToCurves::SinusoidalOut: return std::sin(t * engine::Math::PI / 2.0f);
    case ScaleToCurves::Linear: break;
  }
  return t;
}

void ScaleTo::OnEnter() {
  timer = 0.0f;
  engine::SceneObject* object = FSMUtility::GetSafe(gameObject, *this);
  transform = object != nullptr ? engine::Ref<engine::Transform>(&object->Transform()) : engine::Ref<engine::Transform>();
  if (object != nullptr) startScale = object->Transform().LocalScale();
  Step();
}

void ScaleTo::OnFrame() { Step(); }

void ScaleTo::Step() {
  engine::Transform* t = transform.Get();
  // If the transform is missing at entry or gone later, the action finishes instead of waiting
  // forever.
  if (t == nullptr) {
    Finish();
    return;
  }
  timer += engine::Time::Delta();
  const float d = duration.Value();
  const float wait = delay.Value();
  // A tween of no length has reached its target once the delay is over (never 0 / 0).
  const float progress = d > 0.0f ? engine::Math::Clamp01((timer - wait) / d) : (timer >= wait ? 1.0f : 0.0f);
  const engine::Vec3 goal = target.Value();
  // During the delay progress is clamped to 0, so the start scale is rewritten each frame. With
  // delay 0.5 and duration 1, timer 1.0 gives progress 0.5.
  t->SetLocalScale(startScale + (goal - startScale) * Evaluate(curve, progress));
  if (timer > wait + d) {
    // Writes the goal itself, free of any rounding from the curve or the blend.
    t->SetLocalScale(goal);
    Finish();
  }
}
