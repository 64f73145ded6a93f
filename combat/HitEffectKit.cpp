/*
 * Gives hit effects their common steps: spawning, placing, flashing and flinging. Spawn may return
 * null, and SetZAngle and SetWorldZ accept null, so a caller can pass the result straight on
 * without testing for an unset prefab.
 */
#include "combat/HitEffectKit.h"

#include "combat/DirectionUtils.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "foundation/FSMUtility.h"
#include "foundation/FlingUtils.h"
#include "foundation/ObjectPool.h"

namespace hiteffects {

engine::SceneObject* Spawn(const engine::Ref<engine::SceneObject>& prefab, engine::Vec3 position,
                           engine::Quat rotation) {
  engine::SceneObject* t = prefab.Get();
  return t != nullptr ? ObjectPool::Spawn(t, position, rotation) : nullptr;
}

void SetZAngle(engine::SceneObject* object, float degrees) {
  if (object == nullptr) return;
  // Reads all three angles first because SetEuler replaces the whole rotation; x and y are written
  // back as read.
  const engine::Vec3 e = object->Transform().Euler();
  object->Transform().SetEuler(engine::Vec3(e.x, e.y, degrees));
}

void SetWorldZ(engine::SceneObject* object, float z) {
  if (object == nullptr) return;
  engine::Vec3 p = object->Transform().Position();
  p.z = z;
  object->Transform().SetPosition(p);
}

void SendDamageFlash(engine::SceneObject& object) { FSMUtility::SendEventToGameObject(&object, "DAMAGE FLASH", true); }

void FlingSlashPieces(const engine::Ref<engine::SceneObject>& prefab, engine::Transform& enemy, engine::Vec3 origin,
                      int cardinalDirection, float speedMin, float speedMax) {
  // These defaults serve a hit to the right and any value without a case below. Each range spans
  // 80 degrees around its direction: 0, 90 for up, 180 for left and 270 for down.
  float angleMin = -40.0f;
  float angleMax = 40.0f;
  switch (cardinalDirection) {
    case DirectionUtils::Up: angleMin = 50.0f; angleMax = 130.0f; break;
    case DirectionUtils::Left: angleMin = 140.0f; angleMax = 220.0f; break;
    case DirectionUtils::Down: angleMin = 230.0f; angleMax = 310.0f; break;
    default: break;
  }
  FlingUtils::Config config;
  config.Prefab = prefab;
  config.SpeedMin = speedMin;
  config.SpeedMax = speedMax;
  config.AngleMin = angleMin;
  config.AngleMax = angleMax;
  config.AmountMin = 2;
  config.AmountMax = 3;
  FlingUtils::SpawnAndFling(config, &enemy, origin);
}

void MakeWave(const engine::Ref<engine::SceneObject>& prefab, engine::Vec3 position) {
  if (const engine::SceneObject* wave = prefab.Get()) {
    engine::SceneObject& made = engine::Instantiate(*wave, nullptr, position, engine::Quat::Identity());
    // The scale is set, not multiplied, so the copy ends up at 2 on each axis whatever scale it
    // was made with.
    made.Transform().SetLocalScale(engine::Vec3(2.0f, 2.0f, 2.0f));
  }
}

}  // namespace hiteffects
