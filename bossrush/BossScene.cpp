#include "bossrush/BossScene.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(BossScene, engine::Object) {}
