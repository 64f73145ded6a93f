#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {
class Body2D;
}

// A stinger that flies straight for a while and then switches itself off; a pooled one starts
// again from where it was first placed.
class HiveOstrelStinger final : public engine::Component {
 public:
  float direction = 0.0f;  // degrees
  float speed = 20.0f;
  float time = 2.0f;

  void OnEnable() override;
  void OnFrame() override;

 private:
  REFLECT_FRIEND;

  float timer = 0.0f;
  bool initialised = false;
  engine::Ref<engine::Body2D> rb;
  engine::Vec3 startPos;
};
