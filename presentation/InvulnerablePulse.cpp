/*
 * Swings a sprite's colour back and forth while a pulse runs. OnStart records the resting colour,
 * OnFrame moves currentLerpTime between 0 and pulseDuration, and stopping puts the resting colour
 * back.
 */
#include "presentation/InvulnerablePulse.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/sprites/ToolkitSprite.h"
#include "presentation/FadeMath.h"

void InvulnerablePulse::OnStart() {
  sprite = engine::Ref<engine::ToolkitSprite>(Object().Get<engine::ToolkitSprite>());
  // Taken once; a colour given to the sprite later is overwritten by the pulse and by stopping it.
  if (const engine::ToolkitSprite* s = sprite.Get()) normalColor = s->GetColor();
  pulsing = false;
  currentLerpTime = 0.0f;
}

// `reverse` is kept: a pulse started while it is set begins by falling from the normal colour.
void InvulnerablePulse::startInvulnerablePulse() {
  currentLerpTime = 0.0f;
  pulsing = true;
}

void InvulnerablePulse::stopInvulnerablePulse() {
  pulsing = false;
  updateSpriteColor(normalColor);
  currentLerpTime = 0.0f;
}

void InvulnerablePulse::updateSpriteColor(engine::Color colour) {
  if (engine::ToolkitSprite* s = sprite.Get()) s->SetColor(colour);
}

void InvulnerablePulse::OnFrame() {
  if (!pulsing) return;
  const float dt = engine::Time::Delta();
  if (reverse) {
    currentLerpTime -= dt;
    // With a pulseDuration of 0.2 and frames of 0.15, the time runs 0.15, 0.2 (clamped, turns),
    // 0.05, 0 (clamped, turns). A full swing there and back therefore lasts about twice
    // pulseDuration.
    if (currentLerpTime < 0.0f) {
      currentLerpTime = 0.0f;
      reverse = false;
    }
  } else {
    currentLerpTime += dt;
    if (currentLerpTime > pulseDuration) {
      currentLerpTime = pulseDuration;
      reverse = true;
    }
  }
  updateSpriteColor(engine::Color::Lerp(normalColor, invulColor, presentation::FadeFraction(currentLerpTime, pulseDuration)));
}

REFLECT_TYPE(InvulnerablePulse, engine::Component) {
  REFLECT_FIELD(invulColor);
  REFLECT_FIELD(pulseDuration);
  REFLECT_FIELD(normalColor);
  REFLECT_FIELD(sprite);
  REFLECT_FIELD(pulsing);
  REFLECT_FIELD(reverse);
  REFLECT_FIELD(currentLerpTime);
  REFLECT_METHOD(startInvulnerablePulse);
  REFLECT_METHOD(stopInvulnerablePulse);
  REFLECT_METHOD(updateSpriteColor);
}
