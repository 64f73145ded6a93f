#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/core/Ref.h"

namespace engine {
class Body2D;
}

// Turns the object to face along its body's velocity, once when enabled or every frame.
class FaceAngleSimple final : public engine::Component {
 public:
  float angleOffset = 0.0f;  // degrees
  bool everyFrame = false;

  void OnEnable() override;
  void OnFrame() override;

 private:
  REFLECT_FRIEND;

  void Face();

  engine::Ref<engine::Body2D> rb2d;
};
