/*
 * Registers Probe, without fields, under the name scene files use.
 */
#include "engine/reflect/Reflect.h"
#include "tests/engine/scene/SceneTestWorld.h"

REFLECT_TYPE_NAMED(scenetest::Probe, engine::Component, "Probe") {}
