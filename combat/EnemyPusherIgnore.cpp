/*
 * On entry, makes the target's collider ignore the collider of a pusher found in the other
 * object's hierarchy, then finishes at once.
 */
#include "combat/EnemyPusherIgnore.h"

#include "combat/EnemyPusher.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(EnemyPusherIgnore, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(other);
}

void EnemyPusherIgnore::Reset() {
  target = engine::OwnerObject();
  other = engine::ObjectParam();
}

void EnemyPusherIgnore::OnEnter() {
  const engine::SceneObject* self = FSMUtility::GetSafe(target, *this);
  const engine::SceneObject* otherObject = other.Value().Get();
  if (self != nullptr && otherObject != nullptr) {
    if (const EnemyPusher* pusher = otherObject->GetInChildren<EnemyPusher>()) {
      // The collider must sit on the pusher's own object, not merely on the object that was passed
      // in.
      engine::Shape2D* pusherCollider = pusher->Object().Get<engine::Shape2D>();
      engine::Shape2D* selfCollider = self->Get<engine::Shape2D>();
      if (pusherCollider != nullptr && selfCollider != nullptr) {
        engine::Physics2D::IgnoreCollision(*pusherCollider, *selfCollider);
      }
    }
  }
  // Reached even when an object, pusher or collider is missing, so the action does not stay open
  // waiting for one.
  Finish();
}
