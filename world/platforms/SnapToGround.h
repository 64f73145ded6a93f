#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Shape2D;
}  // namespace engine

// Drops its object onto the terrain below each time it is enabled, so that the bottom of its
// own collider rests on the ground. Terrain more than 10 units down, or none, moves nothing.
class SnapToGround final : public engine::Component {
 public:
  void OnCreate() override;
  void OnEnable() override;

 private:
  REFLECT_FRIEND;

  engine::Ref<engine::Shape2D> col;
};
