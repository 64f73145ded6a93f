#include "world/PermadeathUnlock.h"

#include "flow/GameManager.h"

void PermadeathUnlock::Unlock() {
  GameManager* gm = GameManager::instance();
  if (gm == nullptr) return;
  gm->SetStatusRecordInt(GameManager::RecordPermadeathMode, 1);
  gm->SaveStatusRecords();
}
