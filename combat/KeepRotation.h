#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

// Holds the object at one angle about z, whatever turns its parent.
class KeepRotation final : public engine::Component {
 public:
  float angle = 0.0f;  // degrees

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  REFLECT_FRIEND;

  engine::Ref<engine::Transform> tf;
  engine::Vec3 rotation;
};
