#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class SoundSource;
}
class VibrationPlayer;

// A vine whose blobs burst into blood under a swing, a spell or the hero's body in a super
// dash. It breaks once per visit.
class BreakableInfectedVine : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> blobs;
  std::vector<engine::Ref<engine::SceneObject>> effects;
  int spatterAmount = 5;
  float spatterSpeedMin = 10.0f;
  float spatterSpeedMax = 20.0f;
  float spatterAngleMin = 40.0f;
  float spatterAngleMax = 140.0f;
  float audioPitchMin = 0.8f;
  float audioPitchMax = 1.1f;

  bool Activated() const noexcept { return activated; }

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  engine::Ref<engine::SoundSource> source;
  engine::Ref<VibrationPlayer> vibration;
  bool activated = false;
  bool inert = false;
};
