#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class SceneObject;
}

// Makes a hidden copy of a heavy template when its object is created, so that the copy is
// ready before its first use.
class PreInstantiateObject final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> prefab;

  engine::SceneObject* InstantiatedObject() const { return instantiatedObject.Get(); }

 protected:
  void OnCreate() override;

 private:
  REFLECT_FRIEND;

  engine::Ref<engine::SceneObject> instantiatedObject;
};
