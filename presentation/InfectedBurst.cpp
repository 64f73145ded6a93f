/*
 * Shared behaviour of the infected growths: a random pitch at the start, and the burst itself when
 * a trigger contact counts as a hit. OnHit works on the calling component's own references through
 * Parts and skips each part that is missing.
 */
#include "presentation/InfectedBurst.h"

#include <string>

#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleShape.h"
#include "engine/render/SpriteDraw.h"
#include "hero/HeroController.h"
#include "input/Vibration/VibrationPlayer.h"
#include "world/props/GlobalPrefabDefaults.h"

namespace infectedburst {

// Picks a pitch between 0.8 and 1.2 so that neighbouring growths don't sound alike.
void RandomizePitch(engine::SoundSource* source) {
  if (source != nullptr) source->pitch = engine::Random::Float(0.8f, 1.2f);
}

void OnHit(Parts parts, engine::SceneObject& self, const engine::Shape2D& other, int16_t blood) {
  const std::string& tag = other.Object().tag;
  bool hit = tag == "Nail Attack" || tag == "Hero Spell";
  // The hero's body counts only during a super dash; walking into the growth leaves it whole, as
  // does contact when no hero is registered.
  if (!hit && tag == "HeroBox") {
    const HeroController* hero = HeroController::instance();
    hit = hero != nullptr && hero->cState->superDashing;
  }
  if (!hit) return;
  if (engine::SoundSource* source = parts.audioSource.Get()) source->Play();
  if (engine::SceneObject* effects = parts.effects.Get()) effects->SetActive(true);
  if (GlobalPrefabDefaults* defaults = GlobalPrefabDefaults::Instance()) {
    defaults->SpawnBlood(self.Transform().Position(), blood, blood, 10.0f, 20.0f, 40.0f, 140.0f);
  }
  // Only the sprite is hidden; the object stays active, so the effects and sound started above
  // aren't cut off by switching it off.
  if (engine::SpriteDraw* sprite = parts.spriteRenderer.Get()) sprite->SetEnabled(false);
  // The growth bursts once: without its collider no later hit reaches it.
  if (engine::StateAnimator* animator = parts.animator.Get()) animator->SetEnabled(false);
  if (engine::CircleShape* circle = parts.circleCollider.Get()) circle->SetEnabled(false);
  if (VibrationPlayer* vibration = parts.vibration.Get()) vibration->Play();
}

}  // namespace infectedburst
