#include "foundation/Bullet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Explosion.h"
#include "foundation/ObjectPoolExtensions.h"

REFLECT_TYPE(Bullet, engine::Component) {
  REFLECT_FIELD(explosionPrefab);
  REFLECT_FIELD(shootDistance);
  REFLECT_FIELD(shootSpeed);
}

void Bullet::OnEnable() { flight = StartRoutine(Fly()); }

// A routine runs on while only its component is disabled: without the stop the bullet would
// fly on, and the next enable would add a second flight.
void Bullet::OnDisable() {
  if (flight) StopRoutine(flight);
  flight = {};
}

engine::Routine Bullet::Fly() {
  float travelled = 0.0f;
  while (travelled < shootDistance) {
    const float step = shootSpeed * engine::Time::Delta();
    Transform().Translate(Transform().Forward() * step, engine::Space::World);
    travelled += step;
    co_await engine::NextFrame{};
  }
  if (Explosion* prefab = explosionPrefab.Get()) ObjectPoolExtensions::Spawn(prefab, Transform().Position());
  ObjectPoolExtensions::Recycle(&Object());
}
