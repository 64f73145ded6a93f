#pragma once

#include <span>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "world/props/Breakable.h"
#include "world/props/Probability.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// Steps the breakable props share.
namespace propbreaking {

// The unit vector at `degrees` counter-clockwise from the right.
engine::Vec2 Heading(float degrees);

// The swing direction in degrees of a nail attack object, from its "damages_enemy" machine;
// 0 when the machine or its "direction" variable is missing.
float SlashDirection(const engine::SceneObject& attack);

// Picks one of `contents` and releases it from `prop` at `origin`: a direct child of the prop
// is only switched on; another template is flung by the first register entry naming it, or
// else spawned once from the pool; the picked object (or the spawned copy) is switched on.
void ReleaseContents(engine::Transform& prop, engine::Vec3 origin,
                     std::span<const Probability::ProbabilityGameObject> contents,
                     std::span<const Breakable::FlingObject> flingObjectRegister);

}  // namespace propbreaking
