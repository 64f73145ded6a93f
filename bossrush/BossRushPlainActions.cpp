/*
 * Connects a scene's state machines to the boss rush: two actions forward a call to the fight's
 * controller or to the run, one copies a stored door record into machine variables, and one
 * switches a door's lock screen. Apart from their parameters the actions keep no state; what they
 * work on is looked up when the state is entered. Finish is called even when a lookup finds
 * nothing, so the machine is not held up here.
 */
#include "bossrush/BossRushPlainActions.h"

#include "bossrush/BossSceneController.h"
#include "bossrush/BossSequenceController.h"
#include "bossrush/BossSequenceDoor.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/FSMUtility.h"
#include "persistence/PlayerData.h"

REFLECT_ACTION(EndCVBossScene, engine::Action) {}
REFLECT_ACTION(CVResetBossSequenceController, engine::Action) {}
REFLECT_ACTION(CVGetBossDoorCompletion, engine::Action) {
  REFLECT_FIELD(playerDataVariable);
  REFLECT_FIELD(unlocked);
  REFLECT_FIELD(completed);
  REFLECT_FIELD(allBindings);
  REFLECT_FIELD(noHits);
  REFLECT_FIELD(boundNail);
  REFLECT_FIELD(boundShell);
  REFLECT_FIELD(boundCharms);
  REFLECT_FIELD(boundSoul);
}
REFLECT_ACTION(ShowBossDoorLockedUI, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(value);
}

// Entering this state twice in one fight changes nothing more, as EndBossScene acts on its first
// call only.
void EndCVBossScene::OnEnter() {
  if (BossSceneController* controller = BossSceneController::Instance.Get()) controller->EndBossScene();
  Finish();
}

void CVResetBossSequenceController::OnEnter() {
  BossSequenceController::Reset();
  Finish();
}

void CVGetBossDoorCompletion::Reset() {
  // A flag added to the class needs a place in this list, in the reflection list above and in
  // OnEnter.
  for (engine::BoolParam* flag :
       {&unlocked, &completed, &allBindings, &noHits, &boundNail, &boundShell, &boundCharms, &boundSoul}) {
    *flag = engine::BoolParam::None();
  }
}

void CVGetBossDoorCompletion::OnEnter() {
  const std::string field = playerDataVariable.Value();
  if (!field.empty()) {
    // Without a game manager the record is read straight from the player data, so the flags are
    // still written.
    const GameManager* gm = GameManager::instance();
    const BossSequenceDoor::Completion record =
        gm != nullptr ? gm->GetPlayerDataVariable<BossSequenceDoor::Completion>(field)
                      : PlayerData::instance().GetVariable<BossSequenceDoor::Completion>(field);
    unlocked.SetValue(record.unlocked);
    completed.SetValue(record.completed);
    allBindings.SetValue(record.allBindings);
    noHits.SetValue(record.noHits);
    boundNail.SetValue(record.boundNail);
    boundShell.SetValue(record.boundShell);
    boundCharms.SetValue(record.boundCharms);
    boundSoul.SetValue(record.boundSoul);
  }
  Finish();
}

void ShowBossDoorLockedUI::Reset() {
  target = engine::OwnerObject();
  value = engine::BoolParam(true);
}

void ShowBossDoorLockedUI::OnEnter() {
  if (BossSequenceDoor* door = FSMUtility::GetSafe<BossSequenceDoor>(target, *this)) door->ShowLockUI(value.Value());
  Finish();
}
