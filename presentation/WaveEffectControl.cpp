/*
 * Runs a wave sprite's growth and fade from one timer, then recycles or deactivates its object
 * once the timer passes 1. OnEnable resets the timer and its speed `accel`, OnFrame advances the
 * timer by that speed, and OnPhysicsStep slows it down.
 */
#include "presentation/WaveEffectControl.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/ObjectPoolExtensions.h"

void WaveEffectControl::OnStart() {
  spriteRenderer = engine::Ref<engine::SpriteDraw>(Object().Get<engine::SpriteDraw>());
}

void WaveEffectControl::OnEnable() {
  timer = 0.0f;
  if (blackWave) {
    colour = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  } else if (!otherColour) {
    colour = engine::Color::White();
  }
  accel = accelStart;
  if (!doNotPositionZ) {
    engine::Transform& t = Transform();
    const engine::Vec3 at = t.Position();
    t.SetPosition({at.x, at.y, 0.1f});
  }
}

void WaveEffectControl::OnFrame() {
  const float dt = isRealtime ? engine::Time::UnscaledDelta() : engine::Time::Delta();
  timer += dt * accel;
  // The factor is 1 at the start, 3 at a timer of 0.5 and 5 at 1, times `scaleMultiplier`.
  const float scale = scaleMultiplier * (1.0f + 4.0f * timer);
  Transform().SetLocalScale({scale, scale, scale});
  if (engine::SpriteDraw* sprite = spriteRenderer.Get()) {
    // Only the alpha moves; the sprite keeps its own tint.
    sprite->color.a = 1.0f - timer;
  }
  if (timer > 1.0f) {
    if (doNotRecycle) {
      Object().SetActive(false);
    } else {
      ObjectPoolExtensions::Recycle(&Object());
    }
  }
}

// Loses 5% per physics step, so 5 becomes 4.75 and then 4.5125. The floor of 0.5 keeps the timer
// moving, so the wave still reaches its end.
void WaveEffectControl::OnPhysicsStep() { accel = std::max(0.5f, accel * 0.95f); }

REFLECT_TYPE(WaveEffectControl, engine::Component) {
  REFLECT_FIELD(colour);
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(accel);
  REFLECT_FIELD(accelStart);
  REFLECT_FIELD(doNotRecycle);
  REFLECT_FIELD(doNotPositionZ);
  REFLECT_FIELD(blackWave);
  REFLECT_FIELD(otherColour);
  REFLECT_FIELD(scaleMultiplier);
  REFLECT_FIELD(isRealtime);
  REFLECT_FIELD(timer);
}
