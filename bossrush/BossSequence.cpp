/*
 * Holds the ordered scenes of a boss-rush run and answers which scene stands at an index, whether
 * it can be played and whether the run is open. The lookups by index go through GetBossScene,
 * which may swap a locked variant for its base, so name, hidden flag and unlock state all describe
 * the scene really played. IsUnlocked reads the raw entries instead. A loader registered at
 * start-up builds a sequence from JSON text.
 */
#include "bossrush/BossSequence.h"

#include <algorithm>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Assets.h"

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

namespace {

// A resumed run loads its sequence from the data folder by name. The record reader skips
// references, so the scenes, written as {"asset": "path"}, are read here; an entry that names
// no asset stays an empty entry, which is never played.
const bool bossSequenceRegistered = [] {
  engine::Assets::RegisterLoader(
      std::type_index(typeid(BossSequence)),
      [](const engine::TextData& source, std::string& error) -> std::unique_ptr<engine::Object> {
        auto sequence = std::make_unique<BossSequence>();
        const engine::JsonReadResult read = engine::Json::Read(source.Text(), *sequence);
        if (!read) {
          error = "Asset \"" + source.name + "\" is not a BossSequence record: " + read.message;
          return nullptr;
        }
        // Parsed a second time to reach the references, with exceptions turned off; a document
        // without a scene array keeps what the first read gave.
        const nlohmann::json document = nlohmann::json::parse(source.Text(), nullptr, false);
        const auto scenes = document.find("bossScenes");
        if (scenes == document.end() || !scenes->is_array()) return sequence;
        // Emptied first so that entries left by the record reader do not stand before the ones
        // added here.
        sequence->bossScenes.clear();
        for (const nlohmann::json& entry : *scenes) {
          const auto path = entry.is_object() ? entry.find("asset") : entry.end();
          BossScene* scene = path != entry.end() && path->is_string()
                                 ? engine::Assets::Load<BossScene>(path->get<std::string>())
                                 : nullptr;
          // Empty entries are added too, to keep the indices: with a bad second entry of three,
          // the third stays at index 2.
          sequence->bossScenes.emplace_back(scene);
        }
        return sequence;
      });
  return true;
}();

}  // namespace

BossScene* BossSequence::GetBossScene(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  BossScene* scene = bossScenes[static_cast<size_t>(index)].Get();
  if (scene == nullptr) return nullptr;
  BossScene* base = scene->baseBoss.Get();
  // Asks IsUnlockedSelf because IsUnlocked also counts an open base, which would select the
  // variant while it is still locked. The swap goes one step only: the base's own base is not
  // tried.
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
  // A scene that is not hidden can be loaded even while locked; the lock matters here for hidden
  // ones only.
  return !scene->isHidden || scene->IsUnlocked(BossSceneCheckSource::Sequence);
}

bool BossSequence::IsSceneHidden(int index) const {
  const BossScene* scene = GetBossScene(index);
  return scene != nullptr && scene->isHidden;
}

// Two conditions in turn: with useSceneUnlocks every scene that is present and not hidden must be
// open, and then one of the tests must hold, if there are any.
bool BossSequence::IsUnlocked() const {
  if (useSceneUnlocks) {
    for (const engine::Ref<BossScene>& entry : bossScenes) {
      // A missing asset is never played, so it locks nothing either.
      const BossScene* scene = entry.Get();
      if (scene == nullptr || scene->isHidden) continue;
      // Follows the base chain, so a locked variant whose base is open does not lock the sequence.
      if (!scene->IsUnlocked(BossSceneCheckSource::Sequence)) return false;
    }
  }
  if (tests.empty()) return true;
  return std::any_of(tests.begin(), tests.end(), [](const BossScene::BossTest& test) { return test.IsUnlocked(); });
}
