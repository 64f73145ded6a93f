/*
 * Bursts the egg when a nail attack, a hero spell or the hero's box enters its trigger. Burst
 * first hides the mesh, plays the pop and disables the circle collider, then splits: a bomb spawns
 * its explosion and stops there, while other eggs show the strike effect, swap the false shiny for
 * the real item and vibrate.
 */
#include "world/props/JellyEgg.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "foundation/ObjectPool.h"
#include "input/Vibration/VibrationDataAsset.h"
#include "input/Vibration/VibrationManager.h"

REFLECT_TYPE(JellyEgg, engine::Component) {
  REFLECT_FIELD(bomb);
  REFLECT_FIELD(explosionObject);
  REFLECT_FIELD(popEffect);
  REFLECT_FIELD(strikeEffect);
  REFLECT_FIELD(meshRenderer);
  REFLECT_FIELD(audioSource);
  REFLECT_FIELD(circleCollider);
  REFLECT_FIELD(popVibration);
  REFLECT_FIELD(popVibrationAsset);
  REFLECT_FIELD(falseShiny);
  REFLECT_FIELD(shinyItem);
}

void JellyEgg::OnCreate() {
  if (shinyItem) shinyItem->SetActive(true);
  // An assigned asset replaces the vibration set directly on the component; without one, that
  // value stays.
  if (const VibrationDataAsset* asset = popVibrationAsset.Get()) popVibration = asset->VibrationData();
}

void JellyEgg::OnStart() {
  // The item is switched on in OnCreate and off again here, then stays hidden until Burst frees
  // it.
  if (shinyItem) shinyItem->SetActive(false);
}

void JellyEgg::OnTriggerBegin(engine::Shape2D& other) {
  const std::string& tag = other.Object().tag;
  if (tag == "Nail Attack" || tag == "Hero Spell" || tag == "HeroBox") Burst();
}

void JellyEgg::Burst() {
  if (engine::Renderer* mesh = meshRenderer.Get()) mesh->SetEnabled(false);
  if (engine::ParticleEmitter* pop = popEffect.Get()) pop->Play();
  if (engine::SoundSource* source = audioSource.Get()) source->Play();
  if (engine::CircleShape* collider = circleCollider.Get()) collider->SetEnabled(false);
  // The return below applies even when no explosion object is set, so a bomb never reaches the
  // strike effect, the item or the vibration.
  if (bomb) {
    if (explosionObject) ObjectPool::Spawn(explosionObject.Get(), Transform().Position(), Transform().LocalRotation());
    return;
  }
  if (engine::SceneObject* strike = strikeEffect.Get()) {
    // One draw serves all three axes, so the effect grows by up to half without being distorted.
    const float scale = engine::Random::Float(1.0f, 1.5f);
    strike->Transform().SetLocalScale({scale, scale, scale});
    strike->Transform().SetLocalEuler({0.0f, 0.0f, engine::Random::Float(0.0f, 360.0f)});
    strike->SetActive(true);
  }
  if (falseShiny) falseShiny->SetActive(false);
  if (shinyItem) shinyItem->SetActive(true);
  VibrationManager::PlayVibrationClipOneShot(popVibration, VibrationTarget(VibrationMotors::All), false, std::string(),
                                             false);
}
