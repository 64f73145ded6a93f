#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {
class Body2D;
class Renderer;
}  // namespace engine

// A physics piece (debris, a dropped shell) that shrinks away once it has rested long
// enough, or goes at once after some frames off screen.
class FinishingRigidBody final : public engine::Component {
 public:
  enum class Conclusions : int32_t { Disable = 0, Recycle = 1, Destroy = 2 };
  enum class States : int32_t { Ready = 0, Concluded = 1, Shrinking = 2 };

  // Consecutive frames off screen that end the piece.
  static constexpr int OffscreenFramesToConclude = 10;

  float waitDuration = 8.0f;
  float shrinkDuration = 1.0f;
  Conclusions conclusion = Conclusions::Disable;
  bool persistOffScreen = false;

  // The authoring defaults.
  void Reset();

  States State() const noexcept { return state; }

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  REFLECT_FRIEND;

  void Conclude();

  engine::Ref<engine::Renderer> rend;
  engine::Ref<engine::Body2D> body;
  States state = States::Ready;
  engine::Vec3 shrinkStartScale;
  float timer = 0.0f;
  int32_t framesOffscreen = 0;
};
