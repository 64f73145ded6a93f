/*
 * Drives sliding through contact reports: begin and end switch the hero's sliding flags, while
 * each stay report forces the touching body downwards. The hero controller is fetched once in
 * OnStart, and without it the flags are left alone but bodies are still pushed.
 */
#include "world/platforms/SteepSlope.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/reflect/Reflect.h"

#include "hero/HeroController.h"

REFLECT_TYPE(SteepSlope, engine::Component) {
  REFLECT_FIELD(slideLeft);
  REFLECT_FIELD(slideRight);
}

namespace {

constexpr float SlideDownSpeed = -20.0f;

bool IsPlayer(const engine::Contact2D& collision) {
  const engine::SceneObject* other = collision.OtherObject();
  return other != nullptr && other->tag == "Player";
}

}  // namespace

void SteepSlope::OnStart() { hc = engine::Ref<HeroController>(HeroController::instance()); }

void SteepSlope::SetSliding(bool sliding) {
  HeroController* hero = hc.Get();
  if (hero == nullptr) return;
  // Writes just the flags this slope is set up for, so leaving a left slope does not clear
  // slidingRight.
  if (slideLeft) hero->cState->slidingLeft = sliding;
  if (slideRight) hero->cState->slidingRight = sliding;
}

void SteepSlope::OnContactBegin(const engine::Contact2D& collision) {
  if (IsPlayer(collision)) SetSliding(true);
}

void SteepSlope::OnContactStay(const engine::Contact2D& collision) {
  engine::Body2D* body = collision.OtherBody();
  if (body == nullptr) return;
  // Replaces the vertical speed and keeps the horizontal one, for any body and not just the
  // hero's.
  body->SetVelocity({body->Velocity().x, SlideDownSpeed});
  if (!IsPlayer(collision)) return;
  if (HeroController* hero = hc.Get()) {
    hero->ResetHardLandingTimer();
    hero->CancelSuperDash();
  }
}

void SteepSlope::OnContactEnd(const engine::Contact2D& collision) {
  if (IsPlayer(collision)) SetSliding(false);
}
