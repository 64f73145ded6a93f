/*
 * Tells the hero when it starts and stops touching a conveyor. Both contact callbacks look for a
 * HeroController on the other object and ignore everything else.
 */
#include "world/ConveyorBelt.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Contact2D.h"
#include "engine/reflect/Reflect.h"
#include "hero/HeroController.h"

REFLECT_TYPE(ConveyorBelt, engine::Component) {
  REFLECT_FIELD(speed);
  REFLECT_FIELD(vertical);
}

void ConveyorBelt::OnContactBegin(const engine::Contact2D& collision) {
  engine::SceneObject* other = collision.OtherObject();
  if (other == nullptr) return;
  HeroController* hero = other->Get<HeroController>();
  if (hero == nullptr) return;
  if (vertical) {
    hero->cState->onConveyorV = true;
  } else {
    // The speed is written on each new contact because the hero may still hold the value of an
    // earlier belt.
    hero->SetConveyorSpeed(speed);
    hero->cState->onConveyor = true;
  }
}

void ConveyorBelt::OnContactEnd(const engine::Contact2D& collision) {
  engine::SceneObject* other = collision.OtherObject();
  if (other == nullptr) return;
  HeroController* hero = other->Get<HeroController>();
  if (hero == nullptr) return;
  // The speed stays as it was until another conveyor writes it.
  hero->cState->onConveyor = false;
  // Both flags are cleared, whichever kind of belt this is.
  hero->cState->onConveyorV = false;
}
