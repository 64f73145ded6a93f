#include "presentation/ForceCameraAspect.h"

#include "engine/reflect/Reflect.h"

void ForceCameraAspect::SetViewportAspect(float aspect) {
  if (aspect == CurrentViewportAspect) return;
  CurrentViewportAspect = aspect;
  ViewportAspectChanged.Raise(aspect);
}

REFLECT_TYPE(ForceCameraAspect, engine::Component) {}
