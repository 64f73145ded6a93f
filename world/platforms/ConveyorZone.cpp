/*
 * Gives a belt speed to whatever enters the trigger and ends the carrying on exit. Objects with a
 * ConveyorMovement are moved along x; a hero is moved along x through its controller or along y
 * through its ConveyorMovementHero, and a flag in cState records which. Both trigger handlers do
 * nothing while activated is false, and OnStart may hold it false until the hero is in position.
 */
#include "world/platforms/ConveyorZone.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

#include "hero/HeroController.h"
#include "world/platforms/ConveyorMovement.h"
#include "world/platforms/ConveyorMovementHero.h"

REFLECT_TYPE(ConveyorZone, engine::Component) {
  REFLECT_FIELD(speed);
  REFLECT_FIELD(vertical);
  REFLECT_FIELD(activated);
}

void ConveyorZone::OnStart() {
  // No hero, or one already in position: nobody to wait for, the zone works from the start.
  HeroController* hero = HeroController::SilentInstance();
  if (hero == nullptr || hero->isHeroInPosition) return;
  // Objects with a ConveyorMovement wait too, since both trigger handlers test this one flag.
  activated = false;
  // One shot, holding handles: a zone destroyed before the hero arrives only unsubscribes.
  auto token = std::make_shared<int>(0);
  *token = hero->heroInPosition.Add(
      [self = engine::Ref<ConveyorZone>(this), heroRef = engine::Ref<HeroController>(hero), token](bool) {
        // The id exists only once Add has returned, so the callback reads it through the shared
        // token.
        if (HeroController* h = heroRef.Get()) h->heroInPosition.Remove(*token);
        if (ConveyorZone* zone = self.Get()) zone->activated = true;
      });
}

void ConveyorZone::OnTriggerBegin(engine::Shape2D& other) {
  if (!activated) return;
  engine::SceneObject& object = other.Object();
  if (ConveyorMovement* movement = object.Get<ConveyorMovement>()) movement->StartConveyorMove(speed, 0.0f);
  HeroController* hero = object.Get<HeroController>();
  if (hero == nullptr) return;
  if (vertical) {
    if (ConveyorMovementHero* carrier = object.Get<ConveyorMovementHero>()) carrier->StartConveyorMove(0.0f, speed);
    hero->cState->onConveyorV = true;
  } else {
    hero->SetConveyorSpeed(speed);
    hero->cState->inConveyorZone = true;
  }
}

void ConveyorZone::OnTriggerEnd(engine::Shape2D& other) {
  if (!activated) return;
  engine::SceneObject& object = other.Object();
  if (ConveyorMovement* movement = object.Get<ConveyorMovement>()) movement->StopConveyorMove();
  HeroController* hero = object.Get<HeroController>();
  if (hero == nullptr) return;
  if (ConveyorMovementHero* carrier = object.Get<ConveyorMovementHero>()) carrier->StopConveyorMove();
  // Both flags are cleared whatever vertical says, so a change of vertical while the hero is
  // inside leaves neither set.
  hero->cState->inConveyorZone = false;
  hero->cState->onConveyorV = false;
}
