#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class SoundSource;
}

// A pole whose top flies off when a sideways swing or a spell enters its trigger. It breaks
// once per visit.
class BreakablePoleSimple : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> bottom;
  engine::Ref<engine::SceneObject> top;
  float speed = 17.0f;
  float angleMin = 40.0f;
  float angleMax = 60.0f;
  engine::Ref<engine::SceneObject> slashEffectPrefab;
  float slashAngleMin = 340.0f;
  float slashAngleMax = 380.0f;
  float audioPitchMin = 0.85f;
  float audioPitchMax = 1.15f;

  bool Activated() const noexcept { return activated; }

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  engine::Ref<engine::SoundSource> source;
  bool activated = false;
  bool inert = false;
};
