/*
 * Flips the local x scale whenever the world x scale is negative: local 2 under a parent of -1
 * becomes -2, giving world 2.
 */
#include "world/props/KeepWorldScalePositive.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(KeepWorldScalePositive, engine::Component) {
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
}

void KeepWorldScalePositive::OnCreate() { transform_ = &Transform(); }

void KeepWorldScalePositive::OnFrame() {
  if (transform_->WorldScale().x >= 0.0f) return;
  engine::Vec3 scale = transform_->LocalScale();
  scale.x = -scale.x;
  transform_->SetLocalScale(scale);
}
