#include "presentation/InGameCutsceneInfo.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(InGameCutsceneInfo, engine::Component) {}
