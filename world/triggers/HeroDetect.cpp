/*
 * Registers HeroDetect with no reflected fields; its behaviour is inline in the header.
 */
#include "world/triggers/HeroDetect.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(HeroDetect, engine::Component) {}
