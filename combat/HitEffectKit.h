#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"

namespace engine {
class Transform;
}

// The steps the enemy hit-effect components share: pooled spawns, the "DAMAGE FLASH" event
// and the ghostly slash pieces flung along a hit.
namespace hiteffects {

// A pooled copy of `prefab` at `position`; none without a template.
engine::SceneObject* Spawn(const engine::Ref<engine::SceneObject>& prefab, engine::Vec3 position,
                           engine::Quat rotation = engine::Quat::Identity());
// Sets the object's world z angle, keeping its other angles.
void SetZAngle(engine::SceneObject* object, float degrees);
void SetWorldZ(engine::SceneObject* object, float z);
// "DAMAGE FLASH" to the machines of the object and of all its children.
void SendDamageFlash(engine::SceneObject& object);
// 2 to 3 pooled pieces from the enemy's local point `origin`, flung at `speedMin` to
// `speedMax` within the angle range of the hit's cardinal direction.
void FlingSlashPieces(const engine::Ref<engine::SceneObject>& prefab, engine::Transform& enemy, engine::Vec3 origin,
                      int cardinalDirection, float speedMin, float speedMax);
// A copy (made, not pooled) of `prefab` at `position`, twice its size: a death's wave.
void MakeWave(const engine::Ref<engine::SceneObject>& prefab, engine::Vec3 position);

}  // namespace hiteffects
