#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"

namespace engine {
class Body2D;
class ParticleEmitter;
class SceneObject;
class Shape2D;
class SoundClip;
class SoundSource;
class SpriteDraw;
class ToolkitSprite;
class Transform;
}  // namespace engine

// A pooled bullet in one of three colours. It flies and bursts like the plain enemy bullet,
// and its burst paints some of the splat sprites it touches: the first surely, each later one
// with half the chance of the one before.
class PaintBullet final : public engine::Component {
 public:
  float scaleMin = 1.15f;
  float scaleMax = 1.45f;
  float scale = 0.0f;
  float stretchFactor = 1.2f;
  float stretchMinX = 0.75f;
  float stretchMaxY = 1.75f;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  std::vector<engine::Ref<engine::SoundClip>> splatClips;
  engine::Ref<engine::ParticleEmitter> impactParticle;
  engine::Ref<engine::ParticleEmitter> trailParticle;
  engine::Ref<engine::SceneObject> splatEffect;
  engine::Ref<engine::ToolkitSprite> splatEffectSprite;
  engine::Color colourBlue;
  engine::Color colourRed;
  engine::Color colourPink;
  bool active = false;
  int32_t colour = 0;  // 0 blue, 1 red, 2 pink
  // Splat sprites touched now, in the order they were touched.
  std::vector<engine::Ref<engine::SpriteDraw>> splatList;
  int32_t chance = 0;
  bool painting = false;
  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::Shape2D> col;
  engine::Ref<engine::SpriteDraw> sprite;

  void OrbitShieldHit(engine::Ref<engine::Transform> shield);
  void SetColourBlue();
  void SetColourRed();

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnContactBegin(const engine::Contact2D& collision) override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  void ApplyColour();
  void Burst(engine::Vec2 normal, bool rotate);
  engine::Routine BurstRoutine(engine::Vec2 normal, bool rotate);
  void PlaySplat() const;
  void Paint();
};
