/*
 * Sets a random angle at start and applies one torque on the second physics step, after which spun
 * ends the work, even if there was no body to turn.
 */
#include "world/props/SpinSelf.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"

REFLECT_TYPE(SpinSelf, engine::Component) {
  REFLECT_FIELD(spinFactor);
  REFLECT_FIELD_NOSAVE(stepCounter);
  REFLECT_FIELD_NOSAVE(spun);
}

void SpinSelf::OnStart() {
  body = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  Extensions::SetRotationZ(Transform(), static_cast<float>(engine::Random::Int(0, 360)));
}

void SpinSelf::OnPhysicsStep() {
  if (spun) return;
  // The first step after the throw has not moved the piece yet.
  if (++stepCounter < 2) return;
  // Opposite in sign to the sideways speed by default: -7.5 * 10 = -75 at an x velocity of 10.
  if (body) body->AddTorque(spinFactor * body->Velocity().x, engine::ForceMode2D::Force);
  spun = true;
}
