/*
 * Passes the owner's transform to the target's EnemyBullet as the shield, so the impact faces away
 * from the owner. The action finishes at once, with or without a bullet.
 */
#include "combat/DestroyEnemyBullet.h"

#include "combat/EnemyBullet.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(DestroyEnemyBullet, engine::Action) { REFLECT_FIELD(target); }

void DestroyEnemyBullet::Reset() { target = engine::OwnerObject(); }

void DestroyEnemyBullet::OnEnter() {
  if (EnemyBullet* bullet = FSMUtility::GetSafe<EnemyBullet>(target, *this)) {
    bullet->OrbitShieldHit(engine::Ref<engine::Transform>(&Owner().Transform()));
  }
  Finish();
}
