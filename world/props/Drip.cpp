/*
 * Runs an endless wait-and-drip cycle as two routines. OnStart launches Loop, which swaps the two
 * sprites and launches Drop alongside itself, so the delay of the falling drop runs apart from the
 * time the drip sprite is shown. That time comes from the animator cached in OnCreate.
 */
#include "world/props/Drip.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPool.h"

REFLECT_TYPE(Drip, engine::Component) {
  REFLECT_FIELD(minWaitTime);
  REFLECT_FIELD(maxWaitTime);
  REFLECT_FIELD(idleSprite);
  REFLECT_FIELD(dripSprite);
  REFLECT_FIELD(dripSpawnPoint);
  REFLECT_FIELD(dripDelay);
  REFLECT_FIELD(dripPrefab);
}

void Drip::OnCreate() {
  if (engine::SceneObject* sprite = dripSprite.Get()) {
    dripAnimator = engine::Ref<engine::StateAnimator>(sprite->Get<engine::StateAnimator>());
  }
}

void Drip::OnStart() { StartRoutine(Loop()); }

engine::Routine Drip::Loop() {
  for (;;) {
    co_await engine::WaitSeconds(engine::Random::Float(minWaitTime, maxWaitTime));
    if (idleSprite) idleSprite->SetActive(false);
    if (dripSprite) dripSprite->SetActive(true);
    StartRoutine(Drop());
    // Asked for on each pass, once the drip sprite is on; without an animator the length is 0.
    const float length = dripAnimator ? dripAnimator->CurrentState(0).length : 0.0f;
    co_await engine::WaitSeconds(length);
    if (idleSprite) idleSprite->SetActive(true);
    if (dripSprite) dripSprite->SetActive(false);
  }
}

engine::Routine Drip::Drop() {
  co_await engine::WaitSeconds(dripDelay);
  const engine::Transform* point = dripSpawnPoint.Get();
  const engine::Vec3 at = point != nullptr ? point->Position() : Transform().Position();
  if (engine::SceneObject* drop = ObjectPool::Spawn(dripPrefab.Get(), at)) {
    engine::Vec3 position = drop->Transform().Position();
    // Whatever depth the spawn point has, the drop ends at z 0.003 and keeps its x and y.
    position.z = 0.003f;
    drop->Transform().SetPosition(position);
  }
}
