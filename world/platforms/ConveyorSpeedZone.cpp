/*
 * Hands its speed to a hero that enters the trigger; other objects are ignored, and leaving the
 * area undoes nothing here.
 */
#include "world/platforms/ConveyorSpeedZone.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

#include "hero/HeroController.h"

REFLECT_TYPE(ConveyorSpeedZone, engine::Component) { REFLECT_FIELD(speed); }

void ConveyorSpeedZone::OnTriggerBegin(engine::Shape2D& other) {
  if (HeroController* hero = other.Object().Get<HeroController>()) hero->SetConveyorSpeed(speed);
}
