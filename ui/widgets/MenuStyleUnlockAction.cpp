/*
 * Passes a machine's key to MenuStyleUnlock and finishes on entry, even with an empty key, so the
 * machine is not held up.
 */
#include "ui/widgets/MenuStyleUnlockAction.h"

#include "engine/reflect/Reflect.h"
#include "ui/widgets/MenuStyleUnlock.h"

REFLECT_ACTION(MenuStyleUnlockAction, engine::Action) { REFLECT_FIELD(unlockKey); }

void MenuStyleUnlockAction::Reset() { unlockKey = engine::StringParam::None(); }

void MenuStyleUnlockAction::OnEnter() {
  const std::string key = unlockKey.Value();
  if (!key.empty()) MenuStyleUnlock::Unlock(key);
  Finish();
}
