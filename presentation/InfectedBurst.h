#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class SoundSource;
class SpriteDraw;
class StateAnimator;
class CircleShape;
class Shape2D;
}  // namespace engine
class VibrationPlayer;

// The parts shared by the large and the small infected growth, which differ only in blood.
namespace infectedburst {

struct Parts {
  engine::Ref<engine::SoundSource>& audioSource;
  engine::Ref<engine::SceneObject>& effects;
  engine::Ref<engine::SpriteDraw>& spriteRenderer;
  engine::Ref<engine::StateAnimator>& animator;
  engine::Ref<engine::CircleShape>& circleCollider;
  engine::Ref<VibrationPlayer>& vibration;
};

void RandomizePitch(engine::SoundSource* source);
// Bursts when `other` is a nail hit, a spell, or the hero's body while super-dashing.
void OnHit(Parts parts, engine::SceneObject& self, const engine::Shape2D& other, int16_t blood);

}  // namespace infectedburst
