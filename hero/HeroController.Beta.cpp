// The two short sequences of the beta-ending trigger: walking off into the ending and coming back.
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/SimpleSpriteFade.h"
#include "world/EndBeta.h"

namespace {

constexpr float BeforeFadeTime = 0.66f;
constexpr float FadeTime = 1.25f;
constexpr float ReturnTime = 1.4f;

// Looks the object up by name on each call. When it or its fade component is absent the callers
// skip the fade, but still keep their waits.
SimpleSpriteFade* BetaEnder() {
  engine::SceneObject* ender = engine::World::FindByName("Beta Ender");
  return ender != nullptr ? ender->Get<SimpleSpriteFade>() : nullptr;
}

}  // namespace

// Takes input and pausing away for 0.66 + 1.25 = 1.91 seconds and then marks the ending as
// reached. Neither is given back here; BetaReturn does that.
engine::Routine HeroController::BetaLeave(engine::Ref<EndBeta> trigger) {
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  if (playerData->betaEnd) co_return;
  // Kept so that BetaReturn can reactivate this same trigger.
  endBeta = trigger;
  IgnoreInput();
  playerData->disablePause = true;
  SetState(ActorStates::no_input);
  ResetInput();
  tilemapTestActive = false;
  co_await engine::WaitSeconds{BeforeFadeTime};
  if (SimpleSpriteFade* fade = BetaEnder()) fade->FadeIn();
  ResetMotion();
  co_await engine::WaitSeconds{FadeTime};
  playerData->betaEnd = true;
}

// Undoes BetaLeave: the hero runs right without player control for ReturnTime, and only then do
// state, input, pausing and the tilemap test come back.
engine::Routine HeroController::BetaReturn() {
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  if (engine::Body2D* body = rb2d.Get()) body->SetVelocity({RUN_SPEED, 0.0f});
  FaceRight();
  if (SimpleSpriteFade* fade = BetaEnder()) fade->FadeOut();
  if (animCtrl) animCtrl->PlayClip("Run");
  co_await engine::WaitSeconds{ReturnTime};
  SetState(ActorStates::grounded);
  SetStartingMotionState();
  AcceptInput();
  playerData->betaEnd = false;
  playerData->disablePause = false;
  tilemapTestActive = true;
  // Last, after betaEnd is cleared; a trigger firing earlier would have BetaLeave return at once.
  if (EndBeta* stored = endBeta.Get()) stored->Reactivate();
}
