/*
 * Varies the rock's angle and depth once at start, then counts physics steps up to one torque. The
 * body looked up in OnStart is reused later, so a rock without one still gets its angle and depth
 * but no spin.
 */
#include "world/props/SimpleRock.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SimpleRock, engine::Component) {
  REFLECT_FIELD_NOSAVE(stepCounter);
  REFLECT_FIELD_NOSAVE(spun);
  REFLECT_FIELD_NOSAVE(setZ);
}

namespace {

constexpr float SpinPerSpeed = -7.5f;
constexpr float DepthSpread = 0.0009999f;

}  // namespace

void SimpleRock::OnStart() {
  const engine::Vec3 euler = Transform().Euler();
  Transform().SetEuler(engine::Vec3(euler.x, euler.y, static_cast<float>(engine::Random::Int(0, 360))));
  rb = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  engine::Vec3 position = Transform().Position();
  // Only ever moves away from the placed depth in the positive direction, by less than 0.001.
  setZ = engine::Random::Float(position.z, position.z + DepthSpread);
  position.z = setZ;
  Transform().SetPosition(position);
}

void SimpleRock::OnPhysicsStep() {
  if (spun) return;
  // The first step lets the body pick up its drift; the second turns that drift into spin.
  if (stepCounter >= 1) {
    // The torque opposes the sign of the drift: at an x velocity of 4 it is -7.5 * 4 = -30.
    if (engine::Body2D* body = rb.Get()) body->AddTorque(SpinPerSpeed * body->Velocity().x);
    // Set even without a body, so the early return ends the work either way.
    spun = true;
  }
  ++stepCounter;
}

void SimpleRock::OnTriggerEnter3D(const engine::SceneObject& other) {
  const int layer = other.Layer();
  if (layer != 20 && layer != 11) return;
  engine::Body2D* body = rb.Get();
  if (body == nullptr) return;
  body->AddForce(engine::Vec2(engine::Random::Float(-100.0f, 100.0f), engine::Random::Float(0.0f, 40.0f)));
  body->AddTorque(engine::Random::Float(-50.0f, 50.0f));
}
