#pragma once

#include <optional>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class SceneObject;
class Transform;

// A deep copy of `original` (a template or any scene object) with all its descendants and
// components. Serialised fields are copied; references that point into the copied tree
// (objects and components) point at the copies, references outside it stay as they were;
// fields that are not serialised keep their constructor values.
//
// The copy is named original's name + "(Clone)" and takes original's own active flag. It goes
// under `parent`, or to the root of the active scene when parent is null. keepWorld: the copy
// has original's world placement; otherwise original's local placement relative to the new
// parent. `position` and `rotation`, when given, are world values and win over both.
// An active copy runs creation and enable inside this call (the whole tree before anything
// starts) and starts next frame. Never fails; the copy is owned by its scene.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr,
                         std::optional<Vec3> position = std::nullopt, std::optional<Quat> rotation = std::nullopt,
                         bool keepWorld = false);

}  // namespace engine
