/*
 * Gives state machines three counts and one switch through base classes of FSMUtility, each action
 * filling in just the override that yields or takes the value. Nothing is cached here: a count is
 * worked out anew on each call.
 */
#include "bossrush/BossRushValueActions.h"

#include "bossrush/BossSceneController.h"
#include "bossrush/BossSequenceBindingsDisplay.h"
#include "bossrush/PropHelpers.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(CVGetCompletedBindings, FSMUtility::GetIntFsmStateAction) {}
REFLECT_ACTION(CVGetTotalBindings, FSMUtility::GetIntFsmStateAction) {}
REFLECT_ACTION(CVCountCompletedBossDoors, FSMUtility::GetIntFsmStateAction) {}
REFLECT_ACTION(CVSetCanTransition, FSMUtility::SetBoolFsmStateAction) {}

int CVGetCompletedBindings::IntValue() const { return BossSequenceBindingsDisplay::CountCompletedBindings(); }

int CVGetTotalBindings::IntValue() const { return BossSequenceBindingsDisplay::CountTotalBindings(); }

int CVCountCompletedBossDoors::IntValue() const {
  int count = 0;
  // Three records with completed true, false, true count 1, 1, 2; no records give 0.
  for (const BossSequenceDoor::Completion* record : bossrush::DoorRecords()) count += record->completed ? 1 : 0;
  return count;
}

void CVSetCanTransition::SetBoolValue(bool value) {
  if (BossSceneController* controller = BossSceneController::Instance.Get()) controller->CanTransition(value);
}
