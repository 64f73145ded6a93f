/*
 * Unlocks the permadeath mode as soon as the component starts. Calling Unlock again writes the
 * same value and saves once more.
 */
#include "world/PermadeathUnlock.h"

#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"

REFLECT_TYPE(PermadeathUnlock, engine::Component) { REFLECT_METHOD(Unlock); }

void PermadeathUnlock::OnStart() { Unlock(); }

void PermadeathUnlock::Unlock() {
  GameManager* gm = GameManager::instance();
  if (gm == nullptr) return;
  gm->SetStatusRecordInt(GameManager::RecordPermadeathMode, 1);
  gm->SaveStatusRecords();
}
