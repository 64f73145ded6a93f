#include "bossrush/RavazirovIcon.h"

#include "bossrush/BossScene.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(RavazirovIcon, engine::Component) {
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(showSound);
  REFLECT_FIELD_NOSAVE(isVisible);
}

// A fresh engine starts without an icon.
struct RavazirovIconState {
  static void Reset() { RavazirovIcon::instance_.Reset(); }
};

namespace {

const bool ravazirovIconRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"RavazirovIcon", 0, nullptr, &RavazirovIconState::Reset});
  return true;
}();

}  // namespace

void RavazirovIcon::OnCreate() { instance_ = engine::Ref<RavazirovIcon>(this); }

void RavazirovIcon::OnDestroy() {
  if (instance_.Get() == this) instance_ = engine::Ref<RavazirovIcon>();
}

void RavazirovIcon::ShowIcon(float delay, BossScene* /*bossScene*/) {
  PlayerData& pd = PlayerData::instance();
  if (pd.bossRushMode || !pd.hasRavazirov) return;
  pd.unlockedNewBossStatue = true;
  RavazirovIcon* icon = instance();
  if (icon == nullptr) return;
  GameManager* gm = GameManager::UnsafeInstance();
  if (gm != nullptr && gm->GetCurrentMapZone() == "CORVESSA") {
    pd.queuedRavazirovIcon = true;
    return;
  }
  if (icon->Object().ActiveInTree()) icon->StartRoutine(icon->Show(delay));
}

engine::Routine RavazirovIcon::Show(float delay) {
  co_await engine::WaitSeconds(delay);
  showSound.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Transform().Position());
  isVisible = true;
}
