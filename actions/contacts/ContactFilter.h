#pragma once

#include <string>

#include "engine/fsm/Param.h"

namespace engine {
class Action;
class SceneObject;
}  // namespace engine

// What the contact actions share: the tag and layer filter and the owner check of their
// ErrorCheck.
namespace contacts {

// The tag parameter passes when it is none, its value is empty, or it equals the other
// object's tag.
bool TagMatches(const engine::StringParam& tag, const engine::SceneObject& other);
// The layer parameter passes when it is none or equals the other object's layer.
bool LayerMatches(const engine::IntParam& layer, const engine::SceneObject& other);
inline bool Matches(const engine::StringParam& tag, const engine::IntParam& layer, const engine::SceneObject& other) {
  return TagMatches(tag, other) && LayerMatches(layer, other);
}

// "Owner requires a RigidBody2D or Collider2D!" and a line feed when the owner has neither a
// body nor a collider; empty otherwise.
std::string OwnerBodyOrColliderCheck(const engine::SceneObject* owner);

}  // namespace contacts
