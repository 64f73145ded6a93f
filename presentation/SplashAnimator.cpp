/*
 * Picks a new random size on each enable and sometimes negates x to mirror it.
 */
#include "presentation/SplashAnimator.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

void SplashAnimator::OnEnable() {
  const float s = engine::Random::Float(scaleMin, scaleMax);
  engine::Transform& t = Transform();
  // Overwrites every axis, so a mirror from an earlier enable does not carry over.
  t.SetLocalScale({s, s, s});
  if (engine::Random::Int(0, 100) < 50) {
    engine::Vec3 scale = t.LocalScale();
    scale.x = -scale.x;
    t.SetLocalScale(scale);
  }
}

REFLECT_TYPE(SplashAnimator, engine::Component) {
  REFLECT_FIELD(scaleMin);
  REFLECT_FIELD(scaleMax);
}
