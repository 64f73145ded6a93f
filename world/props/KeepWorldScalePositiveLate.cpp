#include "world/props/KeepWorldScalePositiveLate.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(KeepWorldScalePositiveLate, engine::Component) {
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
}

void KeepWorldScalePositiveLate::OnLateFrame() {
  if (Transform().WorldScale().x >= 0.0f) return;
  engine::Vec3 scale = Transform().LocalScale();
  scale.x = -scale.x;
  Transform().SetLocalScale(scale);
}
