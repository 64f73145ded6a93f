#include "presentation/ShineAnimSequence.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"

void ShineAnimSequence::OnStart() { StartRoutine(Sequence()); }

engine::Routine ShineAnimSequence::Sequence() {
  co_await engine::WaitSeconds(sequencePauseTime);
  while (true) {
    for (size_t i = 0; i < shineObjects.size(); ++i) {
      const engine::SpriteDraw* renderer = shineObjects[i].renderer.Get();
      if (renderer != nullptr && renderer->Object().ActiveInTree()) StartRoutine(Shine(shineObjects[i]));
      co_await engine::WaitSeconds(shineDelay);
    }
    co_await engine::WaitSeconds(sequencePauseTime);
  }
}

// Takes its shine by value: the list may change while a shine runs.
engine::Routine ShineAnimSequence::Shine(ShineObject shine) {
  // A rate of zero or less would hold the first sprite for ever; such a shine does nothing.
  if (!shine.renderer || shine.shineSprites.empty() || !(shine.fps > 0.0f)) co_return;
  const engine::Asset<engine::Sprite> original = shine.renderer->sprite;
  for (const auto& sprite : shine.shineSprites) {
    if (engine::SpriteDraw* renderer = shine.renderer.Get()) renderer->sprite = sprite;
    co_await engine::WaitSeconds(1.0 / shine.fps);
  }
  if (engine::SpriteDraw* renderer = shine.renderer.Get()) renderer->sprite = original;
}

REFLECT_RECORD(ShineAnimSequence::ShineObject) {
  REFLECT_FIELD(renderer);
  REFLECT_FIELD(shineSprites);
  REFLECT_FIELD(fps);
}

REFLECT_TYPE(ShineAnimSequence, engine::Component) {
  REFLECT_FIELD(shineObjects);
  REFLECT_FIELD(shineDelay);
  REFLECT_FIELD(sequencePauseTime);
}
