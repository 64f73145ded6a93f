/*
 * Records style unlocks in the shared data that MenuStyles reads: a lasting flag in the roaming
 * data and a one-time request to show the style in the local data.
 */
#include "ui/widgets/MenuStyleUnlock.h"

#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "ui/widgets/MenuStyles.h"

REFLECT_TYPE(MenuStyleUnlock, engine::Component) {
  REFLECT_FIELD(unlockKey);
  REFLECT_METHOD(Unlock);
}

void MenuStyleUnlock::OnStart() {
  Unlock(unlockKey);
  GameManager* manager = GameManager::instance();
  PlayerData* data = manager != nullptr ? manager->playerData.get() : nullptr;
  // Runs second, so if both unlocks are new, the permadeath style's key replaces the other as the
  // style to show.
  if (data != nullptr && data->GetInt("permadeathMode") == 1) Unlock(PermadeathStyleKey);
}

void MenuStyleUnlock::Unlock(std::string_view key) {
  Platform* platform = Platform::Current();
  if (key.empty() || platform == nullptr) return;
  ISharedData& roaming = platform->RoamingSharedData();
  // An unlock already recorded stops here, so revisiting the scene does not switch the title's
  // style again.
  if (roaming.GetInt(key, 0) != 0) return;
  platform->LocalSharedData().SetString(MenuStyles::UnlockedMenuStyleKey, key);
  roaming.SetInt(key, 1);
}
