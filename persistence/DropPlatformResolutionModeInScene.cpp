/*
 * Registers a scene action together with its one parameter, which Reset puts back to None.
 */
#include "persistence/DropPlatformResolutionModeInScene.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(DropPlatformResolutionModeInScene, engine::Action) { REFLECT_FIELD(ResolutionMode); }

void DropPlatformResolutionModeInScene::Reset() { ResolutionMode = engine::EnumParam<Platform::ResolutionModes>::None(); }
