#include "presentation/FastNoise.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(FastNoise, engine::ImageEffect) {}
