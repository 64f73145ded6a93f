/*
 * The pole breaks when a nail swing or a spell enters its trigger. OnStart first decides from the
 * pole's depth whether it takes part at all; OnTriggerBegin then works out which side the top
 * flies to, swaps the whole sprite for the two halves and plays the effects. The flags activated
 * and inert gate that path, so it completes at most once for this component.
 */
#include "world/props/BreakablePoleSimple.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/Extensions.h"
#include "foundation/ObjectPool.h"
#include "world/props/PropBreaking.h"

REFLECT_TYPE(BreakablePoleSimple, engine::Component) {
  REFLECT_FIELD(bottom);
  REFLECT_FIELD(top);
  REFLECT_FIELD(speed);
  REFLECT_FIELD(angleMin);
  REFLECT_FIELD(angleMax);
  REFLECT_FIELD(slashEffectPrefab);
  REFLECT_FIELD(slashAngleMin);
  REFLECT_FIELD(slashAngleMax);
  REFLECT_FIELD(audioPitchMin);
  REFLECT_FIELD(audioPitchMax);
  REFLECT_FIELD_NOSAVE(activated);
}

void BreakablePoleSimple::OnCreate() {
  source = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
}

void BreakablePoleSimple::OnStart() {
  // Depths from -0.996 to 1.004 stay breakable. Beyond them the sound, the collider and the
  // component are all switched off.
  if (std::fabs(Transform().Position().z - 0.004f) <= 1.0f) return;
  inert = true;
  if (source) source->SetEnabled(false);
  if (engine::Shape2D* collider = Object().Get<engine::Shape2D>()) collider->SetEnabled(false);
  SetEnabled(false);
}

void BreakablePoleSimple::OnTriggerBegin(engine::Shape2D& other) {
  if (activated || inert) return;
  engine::SceneObject& attack = other.Object();
  float side = 0.0f;
  if (attack.tag == "Nail Attack") {
    const float d = propbreaking::SlashDirection(attack);
    // Swings below 45 degrees push to +x and those from 135 up to 225 to -x; 90 and 270, for
    // example, leave the pole whole.
    if (d < 45.0f) {
      side = 1.0f;
    } else if (d >= 135.0f && d < 225.0f) {
      side = -1.0f;
    } else {
      return;  // upward and downward swings pass the pole
    }
  } else if (attack.tag == "Hero Spell") {
    side = 1.0f;
  } else {
    return;
  }

  if (engine::SpriteDraw* sprite = Object().Get<engine::SpriteDraw>()) sprite->SetEnabled(false);
  if (bottom) bottom->SetActive(true);
  if (top) {
    top->SetActive(true);
    if (engine::Body2D* body = top->Get<engine::Body2D>()) {
      const engine::Vec2 heading = propbreaking::Heading(engine::Random::Float(angleMin, angleMax));
      // Only x is multiplied by side, so both directions share one angle range and the same upward
      // speed.
      body->SetVelocity({side * speed * heading.x, speed * heading.y});
    }
  }
  if (slashEffectPrefab) {
    if (engine::SceneObject* effect = ObjectPool::Spawn(slashEffectPrefab.Get(), Transform().Position())) {
      Extensions::SetScaleX(effect->Transform(), side);
      Extensions::SetRotationZ(effect->Transform(), engine::Random::Float(slashAngleMin, slashAngleMax));
    }
  }
  if (source) {
    source->pitch = engine::Random::Float(audioPitchMin, audioPitchMax);
    source->Play();
  }
  // Refused swings return before this line, so a later sideways one can still break the pole.
  activated = true;
}
