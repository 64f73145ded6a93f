/*
 * Samples four actions per update and passes the two differences to the control, which applies the
 * dead zones and tracks presses.
 */
#include "engine/input/TwoAxisAction.h"

#include "engine/input/InputAction.h"

namespace engine {

TwoAxisAction::TwoAxisAction(InputAction& negativeX, InputAction& positiveX, InputAction& negativeY,
                             InputAction& positiveY)
    : negativeX_(&negativeX), positiveX_(&positiveX), negativeY_(&negativeY), positiveY_(&positiveY) {}

void TwoAxisAction::Update(float dt) {
  // Opposite actions at equal strength cancel to 0.
  control_.UpdateWithAxes(positiveX_->RawValue() - negativeX_->RawValue(),
                          positiveY_->RawValue() - negativeY_->RawValue(), dt);
}

}  // namespace engine
