#pragma once

#include "engine/anim/AnimatorGraph.h"

namespace engine {

class SceneObject;

// Delivers an animation event to every component of `object` that has the method by name.
// Returns whether any component received it.
bool DispatchAnimEvent(SceneObject& object, const AnimEvent& event);

}  // namespace engine
