#include "presentation/DebandEffect.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(DebandEffect, engine::ImageEffect) {}
