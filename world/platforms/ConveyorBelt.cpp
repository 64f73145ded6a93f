/*
 * Tells objects that touch the belt to start moving and, when contact ends, to stop. Loose bodies
 * and crystals are handed the speed through their own components. The hero is handled apart: a
 * floor belt sets the hero's conveyor speed, while a vertical one goes through the hero's carrier
 * component, each with its own state flag.
 */
#include "world/platforms/ConveyorBelt.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Contact2D.h"
#include "engine/reflect/Reflect.h"

#include "hero/HeroController.h"
#include "world/platforms/ConveyorMovement.h"
#include "world/platforms/ConveyorMovementHero.h"
#include "world/props/DropCrystal.h"

REFLECT_TYPE(ConveyorBelt, engine::Component) {
  REFLECT_FIELD(speed);
  REFLECT_FIELD(vertical);
}

void ConveyorBelt::OnContactBegin(const engine::Contact2D& collision) {
  engine::SceneObject* other = collision.OtherObject();
  if (other == nullptr) return;
  // Loose objects get the speed along x whatever `vertical` says; that setting is read only for
  // the hero.
  if (ConveyorMovement* movement = other->Get<ConveyorMovement>()) movement->StartConveyorMove(speed, 0.0f);
  if (DropCrystal* crystal = other->Get<DropCrystal>()) crystal->StartConveyorMove(speed, 0.0f);
  HeroController* hero = other->Get<HeroController>();
  if (hero == nullptr) return;
  if (vertical) {
    if (ConveyorMovementHero* carrier = other->Get<ConveyorMovementHero>()) carrier->StartConveyorMove(0.0f, speed);
    hero->cState->onConveyorV = true;
  } else {
    hero->SetConveyorSpeed(speed);
    hero->cState->onConveyor = true;
  }
}

void ConveyorBelt::OnContactEnd(const engine::Contact2D& collision) {
  engine::SceneObject* other = collision.OtherObject();
  if (other == nullptr) return;
  if (ConveyorMovement* movement = other->Get<ConveyorMovement>()) movement->StopConveyorMove();
  if (DropCrystal* crystal = other->Get<DropCrystal>()) crystal->StopConveyorMove();
  HeroController* hero = other->Get<HeroController>();
  if (hero == nullptr) return;
  // Stops the carrier and clears both flags without asking which kind of belt this is, so nothing
  // stays set if `vertical` changed during the contact.
  if (ConveyorMovementHero* carrier = other->Get<ConveyorMovementHero>()) carrier->StopConveyorMove();
  // The speed stays as it was until another conveyor writes it.
  hero->cState->onConveyor = false;
  hero->cState->onConveyorV = false;
}
