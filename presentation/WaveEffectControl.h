#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteDraw;
}

// A shock wave sprite that grows to five times its scale while fading out, then ends itself.
class WaveEffectControl : public engine::Component {
 public:
  engine::Color colour = engine::Color::White();
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  float accel = 0.0f;
  float accelStart = 5.0f;
  bool doNotRecycle = false;
  bool doNotPositionZ = false;
  bool blackWave = false;
  bool otherColour = false;
  float scaleMultiplier = 1.0f;
  bool isRealtime = false;
  float timer = 0.0f;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
};
