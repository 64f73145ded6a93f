/*
 * Acts as button and list condition in one: the same two flags choose the mode to start and the
 * unlock records to check.
 */
#include "ui/menus/StartGameEventTrigger.h"

#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "ui/menus/UIManager.h"

REFLECT_TYPE(StartGameEventTrigger, MenuButtonListCondition) {
  REFLECT_FIELD(permaDeath);
  REFLECT_FIELD(bossRush);
}

void StartGameEventTrigger::OnSubmit(engine::UiEventData&) {
  if (UIManager* ui = UIManager::instance()) ui->StartNewGame(permaDeath, bossRush);
}

void StartGameEventTrigger::OnPointerClick(engine::UiPointerEventData& eventData) { OnSubmit(eventData); }

bool StartGameEventTrigger::IsFulfilled() {
  GameManager* manager = GameManager::UnsafeInstance();
  const auto unlocked = [manager](const char* record) {
    return manager != nullptr && manager->GetStatusRecordInt(record) != 0;
  };
  // A flag that is off asks for nothing, so with both off the entry exists even without a manager.
  return (!permaDeath || unlocked("RecPermadeathMode")) && (!bossRush || unlocked("RecBossRushMode"));
}
