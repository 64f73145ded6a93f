/*
 * Writes a status record on start, or when SetUnlocked is called by reflection, and saves it
 * straight away.
 */
#include "bossrush/UnlockCVMode.h"

#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"

REFLECT_TYPE(UnlockCVMode, engine::Component) { REFLECT_METHOD(SetUnlocked); }

void UnlockCVMode::OnStart() { SetUnlocked(); }

void UnlockCVMode::SetUnlocked() {
  GameManager* gm = GameManager::instance();
  if (gm == nullptr) return;
  gm->SetStatusRecordInt(GameManager::RecordBossRushMode, 1);
  gm->SaveStatusRecords();
}
