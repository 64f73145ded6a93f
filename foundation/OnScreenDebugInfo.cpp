#include "foundation/OnScreenDebugInfo.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(OnScreenDebugInfo, engine::Component) {
  REFLECT_FIELD(showFPS);
  REFLECT_FIELD(showInfo);
  REFLECT_FIELD(showInput);
  REFLECT_FIELD(showLoadingTime);
  REFLECT_FIELD(showTFR);
  REFLECT_METHOD(ShowFPS);
  REFLECT_METHOD(ShowGameInfo);
  REFLECT_METHOD(ShowInput);
  REFLECT_METHOD(ShowLoadingTime);
  REFLECT_METHOD(ShowTargetFrameRate);
}
