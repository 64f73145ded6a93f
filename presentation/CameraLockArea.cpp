#include "presentation/CameraLockArea.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(CameraLockArea, engine::Component) {
  REFLECT_FIELD(cameraXMin);
  REFLECT_FIELD(cameraXMax);
  REFLECT_FIELD(cameraYMin);
  REFLECT_FIELD(cameraYMax);
  REFLECT_FIELD(preventLookUp);
  REFLECT_FIELD(preventLookDown);
}
