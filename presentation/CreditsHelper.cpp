/*
 * Schedules the start of the credits animation and reacts when that animation reaches its stop
 * marker. OnStart picks the delay by credits type, BeginCredits fires the animator trigger, and
 * ShouldStopHere either skips the cutscene or triggers the thanks.
 */
#include "presentation/CreditsHelper.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/Calls.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "presentation/CutsceneHelper.h"

REFLECT_ENUM(CreditsHelper::CreditsType, "CreditsHelper.CreditsType") {
  REFLECT_ENUM_VALUE(EndCredits);
  REFLECT_ENUM_VALUE(MenuCredits);
}

REFLECT_TYPE(CreditsHelper, engine::Component) {
  REFLECT_FIELD(creditsType);
  REFLECT_FIELD(creditsAnimator);
  REFLECT_FIELD(cutSceneHelper);
  REFLECT_METHOD(BeginCredits);
  REFLECT_METHOD(ShouldStopHere);
}

void CreditsHelper::OnStart() {
  if (creditsType == CreditsType::MenuCredits) {
    // The call is made by name, so a rename of BeginCredits has to reach both strings in this
    // method and the reflection entry.
    engine::CallLater(*this, "BeginCredits", 0.0f);
    return;
  }
  engine::CallLater(*this, "BeginCredits", EndCreditsDelay);
  // The hero stays in the end scene behind the credits; it must not fall out of the picture.
  if (engine::SceneObject* hero = engine::World::FindByName("Ostrel")) {
    if (engine::Body2D* body = hero->Get<engine::Body2D>()) {
      body->SetGravityScale(0.0f);
      // Turning gravity off does not stop a body that is already moving, so its velocity is
      // cleared too.
      body->SetVelocity({0.0f, 0.0f});
    }
  }
}

void CreditsHelper::BeginCredits() {
  if (engine::StateAnimator* animator = creditsAnimator.Get()) animator->SetTrigger("BeginCredits");
}

void CreditsHelper::ShouldStopHere() {
  if (creditsType == CreditsType::MenuCredits) {
    if (CutsceneHelper* helper = cutSceneHelper.Get()) helper->StartRoutine(helper->Skip());
    return;
  }
  if (engine::StateAnimator* animator = creditsAnimator.Get()) animator->SetTrigger("ShowThanks");
}
