/*
 * Each marker registers itself in one static reference on creation, and the static queries read it
 * from there.
 */
#include "presentation/InGameCutsceneInfo.h"

#include "engine/reflect/Reflect.h"

engine::Vec2 InGameCutsceneInfo::CameraPosition() {
  const InGameCutsceneInfo* info = instance_.Get();
  return info != nullptr ? info->cameraPosition : engine::Vec2{};
}

void InGameCutsceneInfo::OnCreate() { instance_ = engine::Ref<InGameCutsceneInfo>(this); }

void InGameCutsceneInfo::OnDestroy() {
  // A later marker may have replaced this one; its registration must survive.
  if (instance_.Get() == this) instance_.Reset();
}

REFLECT_TYPE(InGameCutsceneInfo, engine::Component) { REFLECT_FIELD(cameraPosition); }
