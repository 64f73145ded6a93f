#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"
#include "presentation/audio/AudioEventRandom.h"

namespace engine {
class Light;
class ParticleEmitter;
class Shape2D;
class SoundSource;
class SpriteDraw;
}  // namespace engine

// Sprites and a light that glow while something is inside the object's trigger area, with
// particles and a sound on each entry. FadeEnd puts the glow out for the rest of the visit.
class GlowResponse final : public engine::Component {
 public:
  // Older single-sprite setting, moved into FadeSprites at creation.
  engine::Ref<engine::SpriteDraw> fadeSprite;
  std::vector<engine::Ref<engine::SpriteDraw>> FadeSprites;
  float fadeTime = 0.5f;
  engine::Ref<engine::ParticleEmitter> particles;
  engine::Ref<engine::Light> light;
  // The light's authored intensity, taken at start.
  float lightStart = 0.0f;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEventRandom soundEffect;

  void FadeEnd();

  bool Fading(engine::SpriteDraw& sprite) const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  void FadeTo(float alpha);
  engine::Routine Fade(engine::Ref<engine::SpriteDraw> sprite, float alpha);

  std::unordered_map<engine::Ref<engine::SpriteDraw>, engine::RoutineHandle> fadeRoutines;
};
