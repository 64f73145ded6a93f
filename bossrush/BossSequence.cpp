#include "bossrush/BossSequence.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(BossSequence, engine::Object) {
  REFLECT_FIELD(bossScenes);
  REFLECT_FIELD(useSceneUnlocks);
  REFLECT_FIELD(tests);
  REFLECT_FIELD(achievementKey);
  REFLECT_FIELD(customEndScene);
  REFLECT_FIELD(customEndScenePlayerData);
  REFLECT_FIELD(nailDamage);
  REFLECT_FIELD(lowerNailDamagePercentage);
  REFLECT_FIELD(maxHealth);
}

BossScene* BossSequence::GetBossScene(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  BossScene* scene = bossScenes[static_cast<size_t>(index)].Get();
  if (scene == nullptr) return nullptr;
  BossScene* base = scene->baseBoss.Get();
  if (base != nullptr && scene->substituteBoss && !scene->IsUnlockedSelf(BossSceneCheckSource::Sequence)) return base;
  return scene;
}

std::string BossSequence::GetSceneAt(int index) const {
  const BossScene* scene = GetBossScene(index);
  return scene != nullptr ? scene->sceneName : std::string();
}

std::string BossSequence::GetSceneObjectName(int index) const {
  const BossScene* scene = GetBossScene(index);
  return scene != nullptr ? scene->name : std::string();
}

bool BossSequence::CanLoad(int index) const {
  const BossScene* scene = GetBossScene(index);
  if (scene == nullptr) return false;
  return !scene->isHidden || scene->IsUnlocked(BossSceneCheckSource::Sequence);
}

bool BossSequence::IsSceneHidden(int index) const {
  const BossScene* scene = GetBossScene(index);
  return scene != nullptr && scene->isHidden;
}

bool BossSequence::IsUnlocked() const {
  if (useSceneUnlocks) {
    for (const engine::Ref<BossScene>& entry : bossScenes) {
      // A missing asset is never played, so it locks nothing either.
      const BossScene* scene = entry.Get();
      if (scene == nullptr || scene->isHidden) continue;
      if (!scene->IsUnlocked(BossSceneCheckSource::Sequence)) return false;
    }
  }
  if (tests.empty()) return true;
  return std::any_of(tests.begin(), tests.end(), [](const BossScene::BossTest& test) { return test.IsUnlocked(); });
}
