#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class SceneObject;
}  // namespace engine

// A flat platform that rises or sinks with the hero's x, so that a flat collider follows a
// drawn slope: at platYLeft up to heroXLeft, at platYRight from heroXRight, linear between.
class SlopePlat final : public engine::Component {
 public:
  float heroXLeft = 0.0f;
  float heroXRight = 0.0f;
  float platYLeft = 0.0f;
  float platYRight = 0.0f;

  void OnStart() override;
  void OnFrame() override;

 private:
  REFLECT_FRIEND;

  engine::Ref<engine::SceneObject> hero;
};
