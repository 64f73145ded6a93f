/*
 * Decides whether a boss fight is open to the one who asks, and which scene each difficulty tier
 * loads. IsUnlocked walks the chain of base scenes for a sequence and otherwise asks this scene
 * alone; both ways end in IsUnlockedSelf, which looks at the unlock list first and then at the
 * tests. A test reads the saved scene state, the player data and the status records afresh on each
 * call, so an answer can change during play.
 */
#include "bossrush/BossScene.h"

#include <algorithm>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "flow/GameManager.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"

REFLECT_ENUM(BossSceneCheckSource, "BossSceneCheckSource") {
  REFLECT_ENUM_VALUE(Sequence);
  REFLECT_ENUM_VALUE(Statue);
  REFLECT_ENUM_VALUE(Ravazirov);
}

REFLECT_ENUM(BossScene::IntTest::Comparison, "BossScene.IntTest.Comparison") {
  REFLECT_ENUM_VALUE(Equal);
  REFLECT_ENUM_VALUE(NotEqual);
  REFLECT_ENUM_VALUE(MoreThan);
  REFLECT_ENUM_VALUE(LessThan);
}

REFLECT_ENUM(BossScene::SharedDataTest, "BossScene.SharedDataTest") { REFLECT_ENUM_VALUE(CVUnlock); }

REFLECT_RECORD(BossScene::BoolTest) {
  REFLECT_FIELD(playerDataBool);
  REFLECT_FIELD(value);
}

REFLECT_RECORD(BossScene::IntTest) {
  REFLECT_FIELD(playerDataInt);
  REFLECT_FIELD(value);
  REFLECT_FIELD(comparison);
}

REFLECT_RECORD(BossScene::BossTest) {
  REFLECT_FIELD(persistentBool);
  REFLECT_FIELD(boolTests);
  REFLECT_FIELD(intTests);
  REFLECT_FIELD(sharedData);
}

REFLECT_TYPE(BossScene, engine::Object) {
  REFLECT_FIELD(sceneName);
  REFLECT_FIELD(bossTests);
  REFLECT_FIELD(baseBoss);
  REFLECT_FIELD(substituteBoss);
  REFLECT_FIELD(displayIcon);
  REFLECT_FIELD(isHidden);
  REFLECT_FIELD(forceAssetUnload);
  REFLECT_FIELD(requireUnlock);
  REFLECT_FIELD(tier1Scene);
  REFLECT_FIELD(tier2Scene);
  REFLECT_FIELD(tier3Scene);
}

namespace {

// A missing field reads as -9999 or lower; such a test does not block.
constexpr int MissingInt = -9999;

bool IntTestHolds(const BossScene::IntTest& test, int read) {
  using Comparison = BossScene::IntTest::Comparison;
  switch (test.comparison) {
    case Comparison::Equal: return read == test.value;
    case Comparison::NotEqual: return read != test.value;
    case Comparison::MoreThan: return read > test.value;
    case Comparison::LessThan: return read < test.value;
  }
  // Reached only when the data holds a number outside the four comparisons; such a test fails.
  return false;
}

// Without a game manager the record reads as 0, which CVUnlock takes as not yet unlocked.
int StatusRecord(const std::string& key) {
  GameManager* gm = GameManager::instance();
  return gm != nullptr ? gm->GetStatusRecordInt(key) : 0;
}

std::string TierScene(const engine::Ref<BossScene>& tier, const BossScene& self) {
  const BossScene* scene = tier.Get();
  return scene != nullptr ? scene->sceneName : self.sceneName;
}

}  // namespace

// The parts are joined by "and", and the first that fails ends the check. A test with no parts
// filled in therefore holds.
bool BossScene::BossTest::IsUnlocked() const {
  if (!persistentBool.id.empty() && !persistentBool.sceneName.empty()) {
    const std::shared_ptr<PersistentBoolData> stored = SceneData::instance().FindMyState(persistentBool);
    // An object with no saved state counts the same as one not activated.
    if (stored == nullptr || !stored->activated) return false;
  }
  PlayerData& pd = PlayerData::instance();
  for (const BoolTest& test : boolTests) {
    if (pd.GetBool(test.playerDataBool) != test.value) return false;
  }
  for (const IntTest& test : intTests) {
    const int read = pd.GetInt(test.playerDataInt);
    // Skipping must come before the comparison: Equal to 3 would fail on a missing field, while
    // LessThan 3 would hold by accident.
    if (read <= MissingInt) continue;
    if (!IntTestHolds(test, read)) return false;
  }
  for (SharedDataTest test : sharedData) {
    // Inverted on purpose of the rule: a record of 1 means the mode is unlocked, and that makes
    // the test fail.
    if (test == SharedDataTest::CVUnlock && StatusRecord(GameManager::RecordBossRushMode) == 1) return false;
  }
  return true;
}

std::string BossScene::Tier1Scene() const { return TierScene(tier1Scene, *this); }
std::string BossScene::Tier2Scene() const { return TierScene(tier2Scene, *this); }
std::string BossScene::Tier3Scene() const { return TierScene(tier3Scene, *this); }

bool BossScene::IsUnlocked(BossSceneCheckSource source) const {
  if (source != BossSceneCheckSource::Sequence) return IsUnlockedSelf(source);
  // The base chain, this scene first; a variant counts as unlocked when any scene down its
  // chain is. Asked deepest first, as the base would be asked before the variant.
  std::vector<const BossScene*> chain{this};
  for (const BossScene* base = baseBoss.Get(); base != nullptr; base = base->baseBoss.Get()) {
    // With A based on B and B based on A, the chain is A, B when A turns up again, and the walk
    // stops there. Without this check the loop would never end.
    if (std::find(chain.begin(), chain.end(), base) != chain.end()) {
      if (!loggedBaseLoop_) {
        loggedBaseLoop_ = true;
        engine::Log::Error(engine::Format("BossScene {0}: baseBoss chain loops back to {1}", name, base->name));
      }
      break;
    }
    chain.push_back(base);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // One open scene is enough: a locked variant over an open base answers true. GetBossScene of
    // the sequence relies on IsUnlockedSelf instead to tell the two apart.
    if ((*it)->IsUnlockedSelf(source)) return true;
  }
  return false;
}

// The order matters: a name in the unlock list wins over failing tests, and once there are tests,
// requireUnlock is not looked at.
bool BossScene::IsUnlockedSelf(BossSceneCheckSource source) const {
  const std::vector<std::string>& unlocked = PlayerData::instance().unlockedBossScenes;
  if (std::find(unlocked.begin(), unlocked.end(), name) != unlocked.end()) return true;
  if (!bossTests.empty()) {
    return std::any_of(bossTests.begin(), bossTests.end(), [](const BossTest& test) { return test.IsUnlocked(); });
  }
  // Without tests the scene is open, except to a statue when requireUnlock is set; the same asset
  // stays open to a sequence.
  return !(source == BossSceneCheckSource::Statue && requireUnlock);
}
