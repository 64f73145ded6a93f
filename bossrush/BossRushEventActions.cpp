/*
 * Lets a state machine branch on the state of the boss scene or sequence by sending one of the
 * events stored in the action. Four of the actions read a controller once on entry, send at most
 * one event and finish. CVWaitForBossSceneTransitionIn instead checks on entry and again on each
 * frame, and sends its event when the wait is over.
 */
#include "bossrush/BossRushEventActions.h"

#include "bossrush/BossSceneController.h"
#include "bossrush/BossSequenceController.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(CheckCVBossLevel, engine::Action) {
  REFLECT_FIELD(notCV);
  REFLECT_FIELD(level1);
  REFLECT_FIELD(level2);
  REFLECT_FIELD(level3);
}
REFLECT_ACTION(CVCheckIfBossScene, engine::Action) {
  REFLECT_FIELD(bossSceneEvent);
  REFLECT_FIELD(regularSceneEvent);
}
REFLECT_ACTION(CVCheckBoundSoul, engine::Action) {
  REFLECT_FIELD(boundEvent);
  REFLECT_FIELD(unboundEvent);
}
REFLECT_ACTION(CVCheckIfBossSequenceCompleted, engine::Action) {
  REFLECT_FIELD(completedEvent);
  REFLECT_FIELD(notCompletedEvent);
}
REFLECT_ACTION(CVWaitForBossSceneTransitionIn, engine::Action) { REFLECT_FIELD(finishEvent); }

void CheckCVBossLevel::Reset() {
  notCV = engine::EventRef();
  level1 = engine::EventRef();
  level2 = engine::EventRef();
  level3 = engine::EventRef();
}

void CheckCVBossLevel::OnEnter() {
  const BossSceneController* controller = BossSceneController::Instance.Get();
  // The instance is fetched at entry and may be null, which is answered with notCV in place of a
  // level.
  if (controller == nullptr) {
    SendEvent(notCV);
  } else {
    // Levels count from 0 but the event names from 1, so level 0 sends level1 and level 2 sends
    // level3. Any other level sends nothing, and the action still finishes.
    switch (controller->BossLevel()) {
      case 0:
        SendEvent(level1);
        break;
      case 1:
        SendEvent(level2);
        break;
      case 2:
        SendEvent(level3);
        break;
      default:
        break;
    }
  }
  Finish();
}

void CVCheckIfBossScene::Reset() {
  bossSceneEvent = engine::EventRef();
  regularSceneEvent = engine::EventRef();
}

void CVCheckIfBossScene::OnEnter() {
  SendEvent(BossSceneController::IsBossScene() ? bossSceneEvent : regularSceneEvent);
  Finish();
}

void CVCheckBoundSoul::Reset() {
  boundEvent = engine::EventRef();
  unboundEvent = engine::EventRef();
}

void CVCheckBoundSoul::OnEnter() {
  // The soul binding counts only within a sequence; outside one, unboundEvent is sent and the
  // binding is not asked for.
  const bool bound = BossSequenceController::IsInSequence() && BossSequenceController::BoundSoul();
  SendEvent(bound ? boundEvent : unboundEvent);
  Finish();
}

void CVCheckIfBossSequenceCompleted::Reset() {
  completedEvent = engine::EventRef();
  notCompletedEvent = engine::EventRef();
}

void CVCheckIfBossSequenceCompleted::OnEnter() {
  SendEvent(BossSequenceController::WasCompleted() ? completedEvent : notCompletedEvent);
  Finish();
}

void CVWaitForBossSceneTransitionIn::Reset() { finishEvent = engine::EventRef(); }

// Checking on entry as well lets a scene that has already transitioned in go on without waiting
// for the first OnFrame.
void CVWaitForBossSceneTransitionIn::OnEnter() { Check(); }

void CVWaitForBossSceneTransitionIn::OnFrame() { Check(); }

void CVWaitForBossSceneTransitionIn::Check() {
  const BossSceneController* controller = BossSceneController::Instance.Get();
  // With no controller there is no transition to wait for, so the event goes out at once.
  // Otherwise nothing is sent until HasTransitionedIn turns true, and the next OnFrame asks again
  // with a freshly fetched controller.
  if (controller == nullptr || controller->HasTransitionedIn()) SendEvent(finishEvent);
}
