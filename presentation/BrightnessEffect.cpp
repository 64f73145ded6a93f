#include "presentation/BrightnessEffect.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(BrightnessEffect, engine::ImageEffect) {}
