/*
 * Runs a falling jar as one coroutine started by enabling: dust warning, drop, break, then
 * recycling. The jar stays hidden and without collision except during the drop. SetEnemySpawn
 * supplies the contents, which Break reads on landing. Missing emitters, body, sprite or prefabs
 * are skipped, so the sequence still runs to its end.
 */
#include "combat/SpawnJarControl.h"

#include "combat/HealthManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/Extensions.h"
#include "foundation/ObjectPoolExtensions.h"
#include "presentation/GameCameras.h"

REFLECT_TYPE(SpawnJarControl, engine::Component) {
  REFLECT_FIELD(spawnY);
  REFLECT_FIELD(breakY);
  REFLECT_FIELD(readyDust);
  REFLECT_FIELD(dustTrail);
  REFLECT_FIELD(ptBreakS);
  REFLECT_FIELD(ptBreakL);
  REFLECT_FIELD(strikeNailR);
  REFLECT_FIELD(breakSound);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(enemyToSpawn);
  REFLECT_FIELD(enemyHealth);
}

namespace {

void SpawnJarControlPlay(const engine::Ref<engine::ParticleEmitter>& emitter) {
  if (engine::ParticleEmitter* e = emitter.Get()) e->Play();
}

void SpawnJarControlStop(const engine::Ref<engine::ParticleEmitter>& emitter) {
  if (engine::ParticleEmitter* e = emitter.Get()) e->Stop();
}

}  // namespace

// Call before the jar lands. Break does not clear these values, so a reused jar keeps them until
// the next call.
void SpawnJarControl::SetEnemySpawn(engine::Ref<engine::SceneObject> prefab, int32_t health) {
  enemyToSpawn = prefab;
  enemyHealth = health;
}

void SpawnJarControl::OnCreate() {
  col = Object().Get<engine::CircleShape>();
  body = Object().Get<engine::Body2D>();
  sprite = Object().Get<engine::SpriteDraw>();
}

void SpawnJarControl::OnEnable() {
  SetCollider(false);
  SetSpriteShown(false);
  StartRoutine(JarRoutine());
}

engine::Routine SpawnJarControl::JarRoutine() {
  engine::Transform& t = Transform();
  // Only y and z are set; x stays where the jar was placed.
  Extensions::SetPositionY(t, spawnY);
  Extensions::SetPositionZ(t, 0.01f);
  SpawnJarControlPlay(readyDust);
  co_await engine::WaitSeconds(0.5);
  SetCollider(true);
  if (engine::Body2D* b = body.Get()) {
    // At 25 units per second the default drop of 106.52 - 94.55 = 11.97 units takes about 0.48
    // seconds, if nothing else speeds it up.
    b->SetVelocity(engine::Vec2(0.0f, -25.0f));
    b->SetAngularVelocity(engine::Random::Int(0, 2) == 0 ? 300.0f : -300.0f);
  }
  SpawnJarControlStop(readyDust);
  SpawnJarControlPlay(dustTrail);
  SetSpriteShown(true);
  while (t.Position().y > breakY) co_await engine::NextFrame{};
  Break();
  // The jar stays enabled, hidden and without collision, for two more seconds, because recycling
  // at once would cut short what Break started on it.
  co_await engine::WaitSeconds(2.0);
  ObjectPoolExtensions::Recycle(&Object());
}

void SpawnJarControl::Break() {
  engine::Transform& t = Transform();
  // The last frame of the fall may end below breakY, so the jar is put back on it before its
  // position is used for the strike, the sound and the enemy.
  Extensions::SetPositionY(t, breakY);
  if (GameCameras* cameras = GameCameras::instance()) {
    if (engine::Machine* shake = cameras->cameraShakeFSM.Get()) shake->SendEvent("EnemyKillShake");
  }
  SpawnJarControlStop(dustTrail);
  SpawnJarControlPlay(ptBreakS);
  SpawnJarControlPlay(ptBreakL);
  const engine::Vec3 at = t.Position();
  if (engine::SceneObject* strike = strikeNailR.Get()) ObjectPoolExtensions::Spawn(strike, at);
  SetCollider(false);
  if (engine::Body2D* b = body.Get()) {
    // Stops the hidden body, which would otherwise go on falling and spinning until it is
    // recycled.
    b->SetVelocity(engine::Vec2());
    b->SetAngularVelocity(0.0f);
  }
  SetSpriteShown(false);
  breakSound.SpawnAndPlayOneShot(audioSourcePrefab.Get(), at);
  if (engine::SceneObject* prefab = enemyToSpawn.Get()) {
    if (engine::SceneObject* enemy = ObjectPoolExtensions::Spawn(prefab, at)) {
      // Set after spawning, so it replaces the hit points the spawned enemy came with.
      if (HealthManager* health = enemy->Get<HealthManager>()) health->hp = enemyHealth;
      enemy->tag = "Boss";
    }
  }
}

void SpawnJarControl::SetCollider(bool on) {
  if (engine::CircleShape* c = col.Get()) c->SetEnabled(on);
}

void SpawnJarControl::SetSpriteShown(bool shown) {
  if (engine::SpriteDraw* s = sprite.Get()) s->SetEnabled(shown);
}
