/*
 * Keeps a two-entry history of boss scenes in static members that outlive any single manager.
 * RecordBossScene shifts the history, ShouldUnload compares its entries, and enabled managers both
 * permit unloading through activeCount and clear the history when their gate begins a transition.
 */
#include "bossrush/BossStatueLoadManager.h"

#include <string>

#include "bossrush/BossScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "flow/TransitionPoint.h"

REFLECT_TYPE(BossStatueLoadManager, engine::Component) {}

namespace {

// A fresh engine starts with nothing recorded and no manager enabled.
const bool bossStatueLoadManagerRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"BossStatueLoadManager", 0, nullptr, [] {
                                                        BossStatueLoadManager::Clear();
                                                        BossStatueLoadManager::activeCount = 0;
                                                      }});
  return true;
}();

std::string NameOf(const engine::Ref<BossScene>& scene) {
  const BossScene* s = scene.Get();
  return s != nullptr ? s->name : std::string("null");
}

}  // namespace

// Recording A and then B leaves A as previous and B as current, so ShouldUnload can answer true.
// Recording B once more makes both entries B, and the answer becomes false.
void BossStatueLoadManager::RecordBossScene(BossScene* scene) {
  previousBossScene = currentBossScene;
  currentBossScene = engine::Ref<BossScene>(scene);
  engine::Log::Info(engine::Format("Recorded statue boss scene. Current: {0}, Previous: {1}", NameOf(currentBossScene),
                                   NameOf(previousBossScene)));
}

bool BossStatueLoadManager::ShouldUnload() {
  // After the first recorded fight there is no previous entry, hence nothing to release.
  if (!currentBossScene || !previousBossScene) return false;
  return activeCount > 0 && currentBossScene.Get() != previousBossScene.Get();
}

void BossStatueLoadManager::Clear() {
  currentBossScene = engine::Ref<BossScene>();
  previousBossScene = engine::Ref<BossScene>();
}

void BossStatueLoadManager::OnEnable() {
  ++activeCount;
  // A manager on an object without a gate still counts as active but clears nothing.
  if (TransitionPoint* gate = Object().Get<TransitionPoint>()) {
    gate_ = engine::Ref<TransitionPoint>(gate);
    // The handler is static and not tied to this object, so the token is kept to remove it in
    // OnDisable.
    clearToken_ = gate->OnBeforeTransition.Add(&BossStatueLoadManager::Clear);
    subscribed_ = true;
  }
}

void BossStatueLoadManager::OnDisable() {
  if (subscribed_) {
    if (TransitionPoint* gate = gate_.Get()) gate->OnBeforeTransition.Remove(clearToken_);
    subscribed_ = false;
  }
  // Balances the increment in OnEnable whether or not a gate was found.
  --activeCount;
}
