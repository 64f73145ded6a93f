/*
 * Switches a component on at trigger entry and off again through a delayed routine, which is
 * started once at start and again on each exit. `disableTimer` holds that routine so that an entry
 * can cancel it.
 */
#include "world/props/TriggerActivateComponent.h"

#include "engine/reflect/Reflect.h"
#include "hero/HeroController.h"

REFLECT_TYPE(TriggerActivateComponent, engine::Component) {
  REFLECT_FIELD(component);
  REFLECT_FIELD(disableTime);
}

void TriggerActivateComponent::OnStart() { disableTimer = StartRoutine(DisableAfterDelay()); }

engine::Routine TriggerActivateComponent::DisableAfterDelay() {
  for (;;) {
    const HeroController* hero = HeroController::SilentInstance();
    // With no hero present the countdown starts at once instead of waiting.
    if (hero == nullptr || hero->isHeroInPosition) break;
    co_await engine::NextFrame{};
  }
  co_await engine::WaitSeconds(disableTime);
  if (engine::Component* target = component.Get()) target->SetEnabled(false);
}

void TriggerActivateComponent::OnTriggerBegin(engine::Shape2D&) {
  if (engine::Component* target = component.Get()) target->SetEnabled(true);
  if (disableTimer) {
    StopRoutine(disableTimer);
    disableTimer = engine::RoutineHandle();
  }
}

void TriggerActivateComponent::OnTriggerEnd(engine::Shape2D&) {
  // Replaces a pending countdown: with a delay of 1 second and the hero in position, exits at 5.0
  // and 5.4 switch off at about 6.4.
  if (disableTimer) StopRoutine(disableTimer);
  disableTimer = StartRoutine(DisableAfterDelay());
}
