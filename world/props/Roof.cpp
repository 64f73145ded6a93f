/*
 * Sends both cancel messages to the object that owns the other body if it is tagged Player; the
 * side of the contact is not checked.
 */
#include "world/props/Roof.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(Roof, NonSlider) {}

void Roof::OnContactBegin(const engine::Contact2D& collision) {
  engine::Body2D* body = collision.OtherBody();
  if (body == nullptr || body->Object().tag != PlayerTag) return;
  engine::SceneObject& player = body->Object();
  engine::Message(player, CancelSuperDashMethod);
  engine::Message(player, CancelHeroJumpMethod);
}
