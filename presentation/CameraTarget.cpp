#include "presentation/CameraTarget.h"

#include "engine/reflect/Reflect.h"

REFLECT_ENUM(CameraTarget::TargetMode, "CameraTarget.TargetMode") {
  REFLECT_ENUM_VALUE(FOLLOW_HERO);
  REFLECT_ENUM_VALUE(LOCK_ZONE);
  REFLECT_ENUM_VALUE(BOSS);
  REFLECT_ENUM_VALUE(FREE);
}

REFLECT_TYPE(CameraTarget, engine::Component) { REFLECT_FIELD(mode); }
