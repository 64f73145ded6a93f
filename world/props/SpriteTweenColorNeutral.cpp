/*
 * Fades the object's toolkit sprite from its present colour to Color over Duration seconds,
 * feeding each tween step to updateSpriteColor.
 */
#include "world/props/SpriteTweenColorNeutral.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

REFLECT_TYPE(SpriteTweenColorNeutral, engine::Component) {
  REFLECT_FIELD(Color);
  REFLECT_FIELD(Duration);
  REFLECT_METHOD(ColorReturnNeutral);
}

void SpriteTweenColorNeutral::ColorReturnNeutral() {
  engine::ToolkitSprite* sprite = Object().Get<engine::ToolkitSprite>();
  if (sprite == nullptr) return;
  // Both ends are copied at the call, so neither the changing sprite nor a later edit of Color
  // bends a running fade.
  const engine::Color from = sprite->GetColor();
  const engine::Color to = Color;
  engine::Tween::ValueTo(Object(), 0.0f, 1.0f, Duration, engine::Ease::Linear,
                         [this, from, to](float t) { updateSpriteColor(engine::Color::LerpUnclamped(from, to, t)); });
}

void SpriteTweenColorNeutral::updateSpriteColor(engine::Color colour) {
  // Looked up again at each step, so a sprite removed during the fade is skipped.
  if (engine::ToolkitSprite* sprite = Object().Get<engine::ToolkitSprite>()) sprite->SetColor(colour);
}
