/*
 * Carries the hero up or down a vertical belt by overwriting the body's y velocity each late frame
 * while the hero clings to the wall. Gravity is off for that time, and gravityOff records that
 * this component did it.
 */
#include "world/platforms/ConveyorMovementHero.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

#include "hero/HeroController.h"

REFLECT_TYPE(ConveyorMovementHero, engine::Component) {
  REFLECT_FIELD(xSpeed);
  REFLECT_FIELD(ySpeed);
  REFLECT_FIELD(onConveyor);
  REFLECT_FIELD_NOSAVE(gravityOff);
}

void ConveyorMovementHero::StartConveyorMove(float x, float y) {
  xSpeed = x;
  ySpeed = y;
  onConveyor = true;
}

void ConveyorMovementHero::StopConveyorMove() {
  onConveyor = false;
  if (!gravityOff) return;
  // A super dash keeps the gravity it set; the flag goes either way so the next clinging
  // switches it off again.
  HeroController* hero = heroCon.Get();
  if (hero != nullptr && !hero->cState->superDashing) hero->AffectedByGravity(true);
  gravityOff = false;
}

void ConveyorMovementHero::OnStart() { heroCon = engine::Ref<HeroController>(Object().Get<HeroController>()); }

void ConveyorMovementHero::OnLateFrame() {
  if (!onConveyor) return;
  HeroController* hero = heroCon.Get();
  if (hero == nullptr) return;
  const HeroControllerStates& state = *hero->cState;
  if (ySpeed != 0.0f && (state.wallSliding || state.superDashOnWall)) {
    if (engine::Body2D* body = hero->rb2d.Get()) {
      // Clears the sideways speed too, so the next line keeps an x of 0; a wall slide keeps its
      // own x.
      if (state.superDashOnWall) body->SetVelocity({0.0f, 0.0f});
      body->SetVelocity({body->Velocity().x, ySpeed});
    }
    if (!gravityOff) {
      hero->AffectedByGravity(false);
      gravityOff = true;
    }
    return;
  }
  // Reached when the hero lets go while still on the belt. During a super dash the flag stays set,
  // and gravity returns once the dash is over.
  if (gravityOff && !state.superDashing) {
    hero->AffectedByGravity(true);
    gravityOff = false;
  }
}
