/*
 * Declares a component whose tunable references and numbers are public fields, while the runtime
 * state stays in the private part. Control enters through the four engine callbacks, and the
 * private methods carry the separate steps. Other code can ask whether the stalactite has fallen,
 * but has no access to change it.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
// Forward declarations are enough here, because these types are only named inside Ref or as
// reference parameters. Code that uses their members has to include the real headers.
class Body2D;
class Shape2D;
class SoundClip;
class SoundSource;
}  // namespace engine
class DamageEnemies;
class DamageHero;
class TriggerEnterEvent;

// A stalactite that shakes loose when the hero passes beneath in plain sight, falls onto the
// hero and enemies and sticks in the ground; a nail slash knocks it away or shatters it.
class StalactiteControl final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> top;
  float startFallOffset = 0.1f;
  engine::Ref<engine::SceneObject> startFallEffect;
  engine::Ref<engine::SoundClip> startFallSound;
  float fallDelay = 0.25f;
  engine::Ref<engine::SceneObject> fallEffect;
  engine::Ref<engine::SceneObject> trailEffect;
  engine::Ref<engine::SceneObject> nailStrikePrefab;
  engine::Ref<engine::SceneObject> embeddedVersion;
  std::vector<engine::Ref<engine::SceneObject>> landEffectPrefabs;
  float hitVelocity = 40.0f;
  std::vector<engine::Ref<engine::SceneObject>> hitUpEffectPrefabs;
  engine::Ref<engine::SoundClip> hitSound;
  engine::Ref<engine::SceneObject> hitUpRockPrefabs;
  int spawnMin = 10;
  int spawnMax = 12;
  int speedMin = 15;
  int speedMax = 20;
  engine::Ref<engine::SoundClip> breakSound;

  // Read-only view of the private flag, which starts out false.
  bool Fallen() const noexcept { return fallen; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  void OnZoneEntered(engine::Shape2D& collider, engine::SceneObject& sender);
  // A routine, so it can suspend over several frames. The wait comes in as an argument, so a
  // caller is not bound to `fallDelay`.
  engine::Routine Fall(float delay);
  void Land();
  void NailHit(engine::SceneObject& attack);
  void FlingRocks();
  void PlayBreakSound();

  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::SoundSource> source;
  engine::Ref<DamageHero> heroDamage;
  engine::Ref<DamageEnemies> damageEnemies;
  engine::Ref<TriggerEnterEvent> trigger;
  bool fallen = false;
};
