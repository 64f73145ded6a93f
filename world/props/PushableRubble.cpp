/*
 * Gives the body a random shove and spin whenever something enters the trigger. EndRubble only
 * starts a timed routine; EndRubbleContinuation does the settling and can also be called directly
 * to skip the wait.
 */
#include "world/props/PushableRubble.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(PushableRubble, engine::Component) {
  REFLECT_FIELD(body);
  REFLECT_METHOD(Push);
  REFLECT_METHOD(EndRubble);
  REFLECT_METHOD(EndRubbleContinuation);
}

namespace {
constexpr double SettleDelay = 5.0;
}

void PushableRubble::OnCreate() {
  if (!body) body = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
}

void PushableRubble::OnTriggerBegin(engine::Shape2D&) { Push(); }

void PushableRubble::Push() {
  engine::Body2D* b = body.Get();
  if (b == nullptr) return;
  const float x = static_cast<float>(engine::Random::Int(-100, 100));
  // The vertical part is never negative, so a push goes to either side but not downward.
  const float y = static_cast<float>(engine::Random::Int(0, 40));
  b->AddForce(engine::Vec2(x, y), engine::ForceMode2D::Force);
  b->AddTorque(static_cast<float>(engine::Random::Int(-50, 50)), engine::ForceMode2D::Force);
}

// Each call starts a routine of its own, and pushes still act on the body during the wait.
void PushableRubble::EndRubble() { StartRoutine(EndRubbleAfterDelay()); }

engine::Routine PushableRubble::EndRubbleAfterDelay() {
  co_await engine::WaitSeconds(SettleDelay);
  EndRubbleContinuation();
}

void PushableRubble::EndRubbleContinuation() {
  if (engine::Body2D* b = body.Get()) {
    // A kinematic body ignores forces but keeps moving at its set velocity, so the velocity is
    // cleared as well.
    b->SetType(engine::BodyType2D::Kinematic);
    b->SetVelocity(engine::Vec2());
  }
  if (engine::Shape2D* collider = Object().Get<engine::Shape2D>()) collider->SetEnabled(false);
}
