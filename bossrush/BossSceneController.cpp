/*
 * Runs one boss fight scene from its set-up to the moment it may be left. OnCreate publishes the
 * controller as Instance and runs the armed set-up, then OnStart plays the transition in. Boss
 * deaths count bossesLeft down to EndBossScene, which starts a delayed routine that plays the
 * transition out and raises OnBossSceneComplete. The flag restoreBindingsOnDestroy links these
 * paths: it is cleared when the fight completes or the hero takes the custom exit, and otherwise
 * OnDestroy gives the bindings back.
 */
#include "bossrush/BossSceneController.h"

#include <algorithm>

#include "bossrush/BossSequenceController.h"
#include "combat/HealthManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "flow/TransitionPoint.h"
#include "foundation/EventRegister.h"
#include "foundation/FSMUtility.h"
#include "hero/HeroController.h"

REFLECT_TYPE(BossSceneController, engine::Component) {
  REFLECT_FIELD(transitionPrefab);
  REFLECT_FIELD(endTransitionEvent);
  REFLECT_FIELD(doTransitionIn);
  REFLECT_FIELD(transitionInHoldTime);
  REFLECT_FIELD(doTransitionOut);
  REFLECT_FIELD(transitionOutHoldTime);
  REFLECT_FIELD_NOSAVE(isTransitioningOut);
  REFLECT_FIELD_NOSAVE(canTransition);
  REFLECT_FIELD(bosses);
  REFLECT_FIELD_NOSAVE(bossesLeft);
  REFLECT_FIELD(bossesDeadWaitTime);
  REFLECT_FIELD(bossLevel);
  REFLECT_FIELD_NOSAVE(endedScene);
  REFLECT_FIELD_NOSAVE(ostrelDamagedSubscribed);
  REFLECT_FIELD_NOSAVE(restoreBindingsOnDestroy);
  REFLECT_FIELD(customExitPoint);
  REFLECT_FIELD(doTransition);
  REFLECT_METHOD(EndBossScene);
  REFLECT_METHOD(DoDreamReturn);
  REFLECT_METHOD(ApplyBindings);
  REFLECT_METHOD(RestoreBindings);
  REFLECT_METHOD(SetOstrelDamaged);
  REFLECT_METHOD(CheckBossesDead);
}

namespace {

// A fresh engine (the next test, a restart) starts without a boss scene: the handle of the
// old engine's controller must not resolve to something of the new one, nor an old starter's
// set-up reach the new engine's first fight.
const bool bossSceneControllerRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"BossSceneController", 0, nullptr, [] {
                                                        BossSceneController::Instance = engine::Ref<BossSceneController>();
                                                        BossSceneController::SetupEvent = nullptr;
                                                      }});
  return true;
}();

}  // namespace

void BossSceneController::OnCreate() {
  Instance = engine::Ref<BossSceneController>(this);
  BossHealthLookup.clear();
  // SetupEvent is tested again below, so a set-up armed during CheckLoadSequence is still run by
  // this controller.
  if (!SetupEvent) {
    // A resumed or directly loaded scene shows no transition.
    BossSequenceController::CheckLoadSequence(*this);
    doTransition = false;
  }
  if (SetupEvent) {
    SetupEventDelegate setup = std::move(SetupEvent);
    // The slot is emptied before the call, since a moved-from function has no defined content and
    // a set-up armed during the call must not be wiped afterwards.
    SetupEvent = nullptr;
    setup(*this);
    // Comes after the starter's set-up, so changes that makes to the boss list or the damage mark
    // are taken into account.
    Setup();
  }
  if (TransitionPoint* exit = customExitPoint.Get()) {
    // Walking on through this gate keeps the bindings for the next scene, even though this
    // controller is destroyed.
    exit->OnBeforeTransition.Add(*this, [this] { restoreBindingsOnDestroy = false; });
  }
}

void BossSceneController::Setup() {
  for (const engine::Ref<HealthManager>& entry : bosses) {
    HealthManager* boss = entry.Get();
    if (boss == nullptr) continue;
    // Counts only entries that resolve: a list of three with one empty gives 2, and the second
    // death brings it to 0.
    ++bossesLeft;
    boss->OnDeath.Add(*this, [this] {
      --bossesLeft;
      if (bossesLeft <= 0) EndBossScene();
    });
  }
  HeroController* hero = HeroController::UnsafeInstance();
  // Once the run is marked as damaged another hit adds nothing, so no subscription is made.
  if (!BossSequenceController::OstrelDamaged() && hero != nullptr) {
    // The hero is kept along with the token because the subscription must be removed from the same
    // hero it was made on.
    damageSource_ = engine::Ref<HeroController>(hero);
    damageToken_ = hero->OnTakenDamage.Add(*this, [this] { SetOstrelDamaged(); });
    ostrelDamagedSubscribed = true;
  }
}

void BossSceneController::OnStart() { StartRoutine(TransitionIn()); }

engine::Routine BossSceneController::TransitionIn() {
  if (const GameManager* gm = GameManager::UnsafeInstance()) {
    const SceneManager* settings = gm->sm.Get();
    // A wrong map zone is only logged; the fight goes on.
    if (settings != nullptr && settings->mapZone != GlobalEnums::MapZone::CORVESSA) {
      engine::Log::Error("SceneManager map zone not set to CORVESSA, boss logic and dream death may break!");
    }
  }
  if (doTransition) {
    if (const engine::SceneObject* prefab = transitionPrefab.Get()) {
      engine::Instantiate(*prefab);
    } else {
      engine::Log::Error("Boss Scene Controller has no transition prefab assigned!");
    }
    if (doTransitionIn) {
      if (transitionInHoldTime > 0.0f) {
        // Covers the screen at once for the hold time; with a hold time of 0 only the transition
        // in is sent.
        EventRegister::SendEvent("CV TRANSITION OUT INSTANT");
        co_await engine::WaitSeconds(transitionInHoldTime);
      }
      EventRegister::SendEvent("CV TRANSITION IN");
    }
  }
  // Reached with or without a transition, and also when the prefab is missing, so whoever waits
  // for HasTransitionedIn is released.
  hasTransitionedIn_ = true;
}

// The run's clock keeps going through the pause after the fight: it stops only with the scene.
void BossSceneController::OnFrame() {
  if (BossSequenceController::currentData == nullptr) return;
  const GameManager* gm = GameManager::UnsafeInstance();
  if (gm == nullptr) return;
  using GlobalEnums::GameState;
  // Time in other game states, such as a pause, does not count towards the run.
  if (gm->gameState == GameState::ENTERING_LEVEL || gm->gameState == GameState::PLAYING ||
      gm->gameState == GameState::EXITING_LEVEL) {
    GameManager::IncreaseGameTimer(BossSequenceController::currentData->timer);
  }
}

void BossSceneController::EndBossScene() {
  // The last death, CheckBossesDead and a machine's action can all arrive here; without the guard
  // a second routine would raise OnBossSceneComplete again.
  if (endedScene) return;
  endedScene = true;
  // Damage after the fight no longer counts against the run.
  if (ostrelDamagedSubscribed) {
    if (HeroController* hero = damageSource_.Get()) hero->OnTakenDamage.Remove(damageToken_);
    ostrelDamagedSubscribed = false;
  }
  OnBossesDead.Raise();
  StartRoutine(EndSceneDelayed());
}

engine::Routine BossSceneController::EndSceneDelayed() {
  // With 5 seconds here and a transitionOutHoldTime of 2, OnBossSceneComplete comes 7 seconds
  // after the end of the fight at the earliest.
  co_await engine::WaitSeconds(bossesDeadWaitTime);
  if (doTransitionOut) {
    if (EventRegister* end = endTransitionEvent.Get()) {
      isTransitioningOut = true;
      // The flag and the listener are set before the transition event is sent below, so an answer
      // that comes during the send is not missed. Without an endTransitionEvent the flag stays
      // false and only the hold time is waited.
      endTransitionPending_ = true;
      end->OnReceivedEvent.Add(*this, [this] { endTransitionPending_ = false; });
    } else {
      engine::Log::Error("Boss Scene controller has no end transition event assigned!");
    }
    // A single fight leaves by the statue's transition; in a sequence the last scene has a final
    // one of its own.
    if (!BossSequenceController::IsInSequence()) {
      EventRegister::SendEvent("CV TRANSITION OUT STATUE");
    } else if (BossSequenceController::IsLastBossScene()) {
      EventRegister::SendEvent("CV TRANSITION FINAL");
    } else {
      EventRegister::SendEvent("CV TRANSITION OUT");
    }
  }
  co_await engine::WaitSeconds(transitionOutHoldTime);
  co_await engine::WaitWhile([this] {
    // The hero is looked up again on each check, as none may exist or another may have taken its
    // place during the wait.
    const HeroController* hero = HeroController::UnsafeInstance();
    const bool heroBusy =
        hero != nullptr && (hero->cState->hazardRespawning || hero->cState->hazardDeath || hero->cState->spellQuake);
    return endTransitionPending_ || heroBusy || !canTransition;
  });
  if (const HeroController* hero = HeroController::UnsafeInstance()) {
    // A hero who died or is already leaving ends the routine without completion. The bindings flag
    // stays set, so OnDestroy restores them.
    if (hero->cState->dead || hero->cState->transitioning) co_return;
  }
  engine::Log::Info("Boss scene ended");
  // Must precede the event: a listener may leave the scene, and OnDestroy would then take the
  // bindings off a run that goes on.
  restoreBindingsOnDestroy = false;
  OnBossSceneComplete.Raise();
}

void BossSceneController::DoDreamReturn() {
  if (engine::Machine* machine = FSMUtility::LocateFSM(&Object(), "Dream Return")) machine->SendEvent(dreamReturnEvent_);
}

void BossSceneController::ApplyBindings() { BossSequenceController::ApplyBindings(); }

void BossSceneController::RestoreBindings() { BossSequenceController::RestoreBindings(); }

void BossSceneController::SetOstrelDamaged() { BossSequenceController::OstrelDamaged(true); }

void BossSceneController::CheckBossesDead() {
  // Uses the same limit as the death listener, for callers that want the count checked outside a
  // death.
  if (bossesLeft <= 0) EndBossScene();
}

// A later controller may already have taken over; only the current one clears the slot.
void BossSceneController::OnDestroy() {
  // Still set when the scene is left without a win or the custom exit.
  if (restoreBindingsOnDestroy) BossSequenceController::RestoreBindings();
  // EndBossScene clears this flag when it unsubscribes, so the token is removed only once.
  if (ostrelDamagedSubscribed) {
    if (HeroController* hero = damageSource_.Get()) hero->OnTakenDamage.Remove(damageToken_);
    ostrelDamagedSubscribed = false;
  }
  if (Instance.Get() == this) Instance = engine::Ref<BossSceneController>();
}

void BossSceneController::ReportHealth(HealthManager* healthManager, int baseHP, int adjustedHP, bool forceAdd) {
  BossSceneController* controller = Instance.Get();
  if (controller == nullptr || healthManager == nullptr) return;
  const engine::Ref<HealthManager> key(healthManager);
  // Reports from health managers outside the boss list are dropped unless forced, which keeps
  // other enemies out of the lookup.
  if (!forceAdd && std::find(controller->bosses.begin(), controller->bosses.end(), key) == controller->bosses.end()) {
    return;
  }
  // A later report for the same boss replaces the earlier one.
  controller->BossHealthLookup[key] = BossHealthDetails{baseHP, adjustedHP};
}
