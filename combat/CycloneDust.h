#pragma once

#include "combat/RequiredReferences.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class ParticleEmitter;
class Transform;
}  // namespace engine

// Raises dust while the parent object is below a world height, and stops it above.
class CycloneDust final : public engine::Component {
 public:
  float dustY = 0.0f;
  engine::Ref<engine::ParticleEmitter> particle;
  engine::Ref<engine::Transform> parent;
  bool playing = false;

  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  REFLECT_FRIEND;

  RequiredReferences required_;
};
