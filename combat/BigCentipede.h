#pragma once

#include <vector>

#include "combat/RequiredReferences.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/reflect/ReflectFriend.h"

class BigCentipedeSection;

namespace engine {
class Body2D;
class MeshDraw;
class ParticleEmitter;
class SoundSource;
class Transform;
}  // namespace engine

// The head of a large centipede that travels endlessly along one straight line through the
// terrain: it hides once past the exit point and, after the burrow time, comes back a little
// before the entry point. The body keeps moving while it is hidden.
class BigCentipede final : public engine::Component {
 public:
  // Without placed points the entry lies this far behind the start, the exit this far ahead.
  static constexpr float DefaultEntryDistance = 12.0f;
  static constexpr float DefaultExitDistance = 6.0f;
  // The head reappears this far before the entry point.
  static constexpr float ReappearDistance = 2.6f;
  // Volume per second of the sound's fade-in.
  static constexpr float AudioFadeRate = 1.5f;

  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::MeshDraw> meshRenderer;
  engine::Ref<engine::SoundSource> audioSource;
  std::vector<engine::Ref<BigCentipedeSection>> sections;
  engine::Ref<engine::ParticleEmitter> entryDust;
  engine::Ref<engine::ParticleEmitter> exitDust;
  engine::Vec2 entryPoint;
  engine::Vec2 exitPoint;
  float burrowTime = 0.0f;
  float moveSpeed = 0.0f;
  engine::Vec2 direction;
  bool fadingAudio = false;
  bool isBurrowing = false;
  float burrowTimer = 0.0f;
  engine::Ref<engine::Transform> entry;
  engine::Ref<engine::Transform> exit;

  engine::Vec2 EntryPoint() const noexcept { return entryPoint; }
  engine::Vec2 ExitPoint() const noexcept { return exitPoint; }
  engine::Vec2 Direction() const noexcept { return direction; }
  // How far along the line of travel `point` lies.
  float Progress(engine::Vec2 point) const { return engine::Vec2::Dot(point, direction); }

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  REFLECT_FRIEND;

  void UnBurrow(bool move);
  void Burrow();
  void SetShown(bool shown);

  RequiredReferences required_;
};
