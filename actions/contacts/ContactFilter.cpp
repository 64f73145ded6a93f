/*
 * Decides whether another object passes a tag or layer filter and whether an owner has a physics
 * component, keeping no state between calls.
 */
#include "actions/contacts/ContactFilter.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"

namespace contacts {

bool TagMatches(const engine::StringParam& tag, const engine::SceneObject& other) {
  if (tag.IsNone()) return true;
  const std::string wanted = tag.Value();
  // An empty tag acts as a wildcard, so it cannot be used to pick out untagged objects.
  return wanted.empty() || other.tag == wanted;
}

bool LayerMatches(const engine::IntParam& layer, const engine::SceneObject& other) {
  return layer.IsNone() || other.Layer() == layer.Value();
}

std::string OwnerBodyOrColliderCheck(const engine::SceneObject* owner) {
  // A missing owner yields no error text.
  if (owner == nullptr) return std::string();
  if (owner->Get<engine::Body2D>() != nullptr || owner->Get<engine::Shape2D>() != nullptr) return std::string();
  return "Owner requires a RigidBody2D or Collider2D!\n";
}

}  // namespace contacts
