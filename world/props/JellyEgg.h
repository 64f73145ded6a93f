/*
 * Declares the egg's scene-set parts; `bomb` decides which of them a burst uses, and the
 * references are tested before use, so an egg can leave out those it doesn't need.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ReflectFriend.h"
#include "input/Vibration/VibrationData.h"

namespace engine {
class CircleShape;
class ParticleEmitter;
class Renderer;
class Shape2D;
class SoundSource;
}  // namespace engine
class VibrationDataAsset;

// A jelly bubble that bursts when struck or touched: a bomb explodes, the others free the
// item inside.
class JellyEgg final : public engine::Component {
 public:
  // When true, `explosionObject` is used and `strikeEffect`, `falseShiny`, `shinyItem` and the
  // vibration are not.
  bool bomb = false;
  engine::Ref<engine::SceneObject> explosionObject;
  engine::Ref<engine::ParticleEmitter> popEffect;
  engine::Ref<engine::SceneObject> strikeEffect;
  engine::Ref<engine::Renderer> meshRenderer;
  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<engine::CircleShape> circleCollider;
  VibrationData popVibration;
  engine::Ref<VibrationDataAsset> popVibrationAsset;
  engine::Ref<engine::SceneObject> falseShiny;
  engine::Ref<engine::SceneObject> shinyItem;

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  void Burst();
};
