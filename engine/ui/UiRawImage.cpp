#include "engine/ui/UiRawImage.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(engine::UiRawImage, engine::UiGraphic) { REFLECT_FIELD(uvRect); }
