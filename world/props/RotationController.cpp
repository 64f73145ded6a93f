/*
 * Adds the horizontal axis times speed to the y angle in each frame with input, so speed is an
 * amount per frame.
 */
#include "world/props/RotationController.h"

#include "engine/core/Transform.h"
#include "engine/input/RawInput.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(RotationController, engine::Component) { REFLECT_FIELD(speed); }

void RotationController::OnFrame() {
  const float axis = engine::RawInput::Axis("Horizontal");
  if (axis == 0.0f) return;
  engine::Vec3 euler = Transform().Euler();
  euler.y += axis * speed;
  Transform().SetEuler(euler);
}
