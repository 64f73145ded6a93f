#include "presentation/BasicSpriteAnimator.h"

#include <cstddef>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"

REFLECT_TYPE(BasicSpriteAnimator, engine::Component) {
  REFLECT_FIELD(fps);
  REFLECT_FIELD(frames);
  REFLECT_FIELD(startRandom);
  REFLECT_FIELD(looping);
}

float BasicSpriteAnimator::Length() const {
  if (!(fps > 0.0f)) return 0.0f;
  return static_cast<float>(frames.size()) / fps;
}

void BasicSpriteAnimator::OnCreate() { rend = engine::Ref<engine::SpriteDraw>(Object().Get<engine::SpriteDraw>()); }

void BasicSpriteAnimator::OnEnable() {
  if (frames.size() > 1) animateRoutine = StartRoutine(Animate());
}

void BasicSpriteAnimator::OnDisable() {
  // Routines only stop by themselves when the object goes inactive, not when the component is
  // switched off.
  if (animateRoutine) StopRoutine(animateRoutine);
  animateRoutine = {};
}

engine::Routine BasicSpriteAnimator::Animate() {
  // A rate of zero or below would wait forever or not at all on every frame; hold the current
  // picture instead.
  if (!(fps > 0.0f)) co_return;
  std::size_t index = startRandom ? static_cast<std::size_t>(engine::Random::Int(0, static_cast<int>(frames.size()))) : 0;
  while (true) {
    if (index >= frames.size()) {
      // The list was shortened while running.
      if (frames.empty()) co_return;
      index = 0;
    }
    if (engine::SpriteDraw* sprite = rend.Get(); sprite != nullptr && sprite->Enabled()) sprite->sprite = frames[index];
    co_await engine::WaitSeconds(1.0 / static_cast<double>(fps));
    ++index;
    if (index >= frames.size()) {
      if (!looping) co_return;
      index = 0;
    }
  }
}
