/*
 * Makes the actions and sticks for the header's member initialisers. A stick is built from
 * references to four finished actions, so those must be declared before it.
 */
#include "input/HeroActions.h"

#include <utility>

engine::InputAction& HeroActions::Make(std::string name, float stateThreshold) {
  engine::InputAction& action = CreateAction(std::move(name));
  // Zero counts as a real threshold; only negative values leave the default.
  if (stateThreshold >= 0.0f) action.stateThreshold = stateThreshold;
  return action;
}

engine::TwoAxisAction& HeroActions::MakeStick(engine::InputAction& negativeX, engine::InputAction& positiveX,
                                              engine::InputAction& negativeY, engine::InputAction& positiveY) {
  engine::TwoAxisAction& stick = CreateTwoAxisAction(negativeX, positiveX, negativeY, positiveY);
  stick.SetDeadZones(0.15f, 0.95f);
  return stick;
}
