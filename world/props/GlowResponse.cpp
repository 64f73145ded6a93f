/*
 * Fades sprites and a light in when something enters the trigger, and out when it leaves or
 * FadeEnd is called. These handlers go through FadeTo, which keeps one routine per sprite and
 * stops the old one before starting the next. Each Fade begins from the current alpha and light
 * level, so a reversal halfway does not jump. OnStart saves the light's intensity before darkening
 * it, as the target for fading in.
 */
#include "world/props/GlowResponse.h"

#include <algorithm>

#include "engine/audio/SoundSource.h"
#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteDraw.h"

REFLECT_TYPE(GlowResponse, engine::Component) {
  REFLECT_FIELD(fadeSprite);
  REFLECT_FIELD(FadeSprites);
  REFLECT_FIELD(fadeTime);
  REFLECT_FIELD(particles);
  REFLECT_FIELD(light);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(soundEffect);
  REFLECT_FIELD_NOSAVE(lightStart);
  REFLECT_METHOD(FadeEnd);
}

namespace {
// Fades to more than this light the glow up.
constexpr float UpThreshold = 0.1f;
}  // namespace

void GlowResponse::OnCreate() {
  if (fadeSprite) {
    // Moves the single sprite into the list, so the rest of the code has one collection to handle.
    // Emptying the field keeps a second call from adding it again.
    FadeSprites.push_back(fadeSprite);
    fadeSprite = engine::Ref<engine::SpriteDraw>();
  }
}

void GlowResponse::OnStart() {
  for (const engine::Ref<engine::SpriteDraw>& sprite : FadeSprites) {
    if (engine::SpriteDraw* s = sprite.Get()) s->color.a = 0.0f;
  }
  if (engine::Light* l = light.Get()) {
    lightStart = l->intensity;
    l->intensity = 0.0f;
    l->SetEnabled(false);
  }
}

void GlowResponse::OnTriggerBegin(engine::Shape2D&) {
  if (engine::ParticleEmitter* p = particles.Get()) p->Play();
  const engine::Vec3 at = Transform().Position();
  soundEffect.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), engine::Vec3(at.x, at.y, 0.0f));
  FadeTo(1.0f);
}

void GlowResponse::OnTriggerEnd(engine::Shape2D&) {
  if (engine::ParticleEmitter* p = particles.Get()) p->Stop(true);
  FadeTo(0.0f);
}

void GlowResponse::FadeEnd() {
  FadeTo(0.0f);
  if (engine::ParticleEmitter* p = particles.Get()) p->Stop(true);
  if (engine::CircleShape* circle = Object().Get<engine::CircleShape>()) circle->SetEnabled(false);
}

bool GlowResponse::Fading(engine::SpriteDraw& sprite) const {
  const auto found = fadeRoutines.find(engine::Ref<engine::SpriteDraw>(&sprite));
  // An entry stays in the map after its routine ends, so finding one does not prove that a fade is
  // running.
  return found != fadeRoutines.end() && found->second.IsRunning();
}

void GlowResponse::FadeTo(float alpha) {
  for (const engine::Ref<engine::SpriteDraw>& sprite : FadeSprites) {
    // A sprite gone from the scene has nothing to fade.
    if (!sprite) continue;
    if (auto running = fadeRoutines.find(sprite); running != fadeRoutines.end()) {
      StopRoutine(running->second);
      fadeRoutines.erase(running);
    }
    // On an inactive object the old fade is still stopped, but no new one starts and the sprites
    // keep their alpha.
    if (Object().ActiveInTree()) fadeRoutines[sprite] = StartRoutine(Fade(sprite, alpha));
  }
}

engine::Routine GlowResponse::Fade(engine::Ref<engine::SpriteDraw> sprite, float alpha) {
  const engine::SpriteDraw* shown = sprite.Get();
  const engine::Color initial = shown != nullptr ? shown->color : engine::Color::White();
  const bool up = alpha > UpThreshold;
  engine::Light* l = light.Get();
  const float startIntensity = l != nullptr ? l->intensity : 0.0f;
  const float targetIntensity = up ? lightStart : 0.0f;
  if (up && l != nullptr) l->SetEnabled(true);
  // A fadeTime of zero or less skips the loop, and the sprite goes straight to its final alpha.
  for (float elapsed = 0.0f; elapsed < fadeTime; elapsed += engine::Time::Delta()) {
    const float t = std::clamp(elapsed / fadeTime, 0.0f, 1.0f);
    // The references are resolved again on each pass, since the sprite or light may go away during
    // the wait. The blend is linear: from 0.2 to 1, the alpha is 0.6 halfway.
    if (engine::SpriteDraw* s = sprite.Get()) s->color.a = initial.a + (alpha - initial.a) * t;
    if (engine::Light* lit = light.Get()) lit->intensity = startIntensity + (targetIntensity - startIntensity) * t;
    co_await engine::NextFrame{};
  }
  // Inside the loop t stays below 1, so the exact final alpha is set here.
  if (engine::SpriteDraw* s = sprite.Get()) s->color.a = alpha;
  if (!up) {
    if (engine::Light* lit = light.Get()) lit->SetEnabled(false);
  }
}
