/*
 * Makes its check in the late frame step: a local x scale of 3 under a parent of -1 becomes -3,
 * giving world 3.
 */
#include "world/props/KeepWorldScalePositiveLate.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(KeepWorldScalePositiveLate, engine::Component) {
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
}

void KeepWorldScalePositiveLate::OnCreate() { transform_ = &Transform(); }

void KeepWorldScalePositiveLate::OnLateFrame() {
  if (transform_->WorldScale().x >= 0.0f) return;
  engine::Vec3 scale = transform_->LocalScale();
  scale.x = -scale.x;
  transform_->SetLocalScale(scale);
}
