#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Body2D;
class Shape2D;
class SoundSource;
struct Contact2D;
}  // namespace engine
class RandomAudioClipTable;
class SpriteAnimator;

// A drop that gathers on the ceiling, falls, splashes where it hits and starts over from
// where it was placed.
class WaterDrip final : public engine::Component {
 public:
  float idleTimeMin = 2.0f;
  float idleTimeMax = 8.0f;
  float fallVelocity = -7.0f;
  engine::Ref<RandomAudioClipTable> impactAudioClipTable;
  float impactTranslation = -0.5f;

  bool Impacted() const noexcept { return impacted; }

  void OnCreate() override;
  void OnStart() override;
  void OnContactBegin(const engine::Contact2D& collision) override;

 private:
  REFLECT_FRIEND;

  engine::Routine Loop();
  void StopDrip();

  bool impacted = false;
  engine::Vec2 startPos;
  engine::Ref<engine::Shape2D> col;
  engine::Ref<engine::Body2D> body;
  engine::Ref<SpriteAnimator> anim;
  engine::Ref<engine::SoundSource> source;
};
