#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {
class Body2D;
class ParticleEmitter;
class Renderer;
class SceneObject;
class TrailDraw;
}  // namespace engine

// One glowing orb of the burst shown when a spell is obtained: it drifts for a while, then
// zooms, faster and faster, to the hero (or back where it started) and vanishes.
class SpellGetOrb : public engine::Component {
 public:
  engine::Ref<engine::Renderer> spriteRenderer;
  engine::Ref<engine::Body2D> rb2d;
  engine::Ref<engine::SceneObject> trailObject;
  engine::Ref<engine::TrailDraw> trailRenderer;
  engine::Ref<engine::SceneObject> orbGetObject;
  engine::Ref<engine::ParticleEmitter> ptIdle;
  engine::Ref<engine::ParticleEmitter> ptZoom;
  bool trackToHero = false;
  float accel = 0.5f;
  float accelMultiplier = 12.0f;
  float timer = 0.0f;
  float idleTime = 0.0f;
  float lerpTimer = 0.0f;
  engine::Vec3 startPosition;
  engine::Vec3 zoomPosition;
  engine::Ref<engine::SceneObject> hero;
  // 0 floating, 1 zooming, 2 collected.
  int state = 0;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  void StopBody();
};
