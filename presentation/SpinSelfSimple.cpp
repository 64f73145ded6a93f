/*
 * Turns a body's sideways velocity into a single torque shortly after each enable. OnEnable arms a
 * countdown and OnFrame runs it down to one DoSpin call; `waitForCall` holds the countdown,
 * leaving the spin to an outside call.
 */
#include "presentation/SpinSelfSimple.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

namespace {

// Long enough for a fling to set the velocity the spin is taken from.
constexpr float SpinDelay = 0.01f;

}  // namespace

void SpinSelfSimple::OnEnable() {
  if (!rb) rb = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  if (randomStartRotation) Transform().SetLocalEuler({0.0f, 0.0f, engine::Random::Float(0.0f, 360.0f)});
  timing = true;
  timer = SpinDelay;
}

void SpinSelfSimple::OnFrame() {
  if (!timing || waitForCall) return;
  timer -= engine::Time::Delta();
  if (timer <= 0.0f) {
    timing = false;
    DoSpin();
  }
}

void SpinSelfSimple::DoSpin() {
  // The minus sign opposes the direction of travel: a sideways velocity of 10 with a `spinFactor`
  // of 2 gives a torque of -20.
  if (engine::Body2D* body = rb.Get()) body->AddTorque(-(body->Velocity().x * spinFactor), engine::ForceMode2D::Force);
}

REFLECT_TYPE(SpinSelfSimple, engine::Component) {
  REFLECT_FIELD(randomStartRotation);
  REFLECT_FIELD(spinFactor);
  REFLECT_FIELD(waitForCall);
  REFLECT_FIELD(rb);
  REFLECT_FIELD(timing);
  REFLECT_FIELD(timer);
  REFLECT_METHOD(DoSpin);
}
