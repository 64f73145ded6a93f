/*
 * Decides on enable whether a room gets its extra scene, the alternative or nothing, and performs
 * the additive load. OnEnable weighs the conditions, the door and the stored state, then either
 * queues the component or starts LoadRoutine itself, depending on loadInSequence. LoadAll later
 * walks a copy of the queue, while OnDisable removes a loaded entry and unloads its scene.
 * SceneNameToLoad follows loadAlt, so that flag must be settled before the load and left alone
 * until the unload.
 */
#include "flow/SceneAdditiveLoadConditional.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "flow/TransitionPoint.h"
#include "persistence/SceneData.h"

namespace {

// Without a game manager every name reads as the facade's neutral value.
bool PlayerBool(const std::string& name) {
  GameManager* manager = GameManager::UnsafeInstance();
  return manager != nullptr && manager->GetPlayerDataBool(name);
}

int PlayerInt(const std::string& name) {
  GameManager* manager = GameManager::UnsafeInstance();
  return manager != nullptr ? manager->GetPlayerDataInt(name) : 0;
}

// A record that was never stored counts as not activated.
bool StoredAsActivated(const PersistentBoolData& record) {
  std::shared_ptr<PersistentBoolData> stored = SceneData::instance().FindMyState(record);
  return stored != nullptr && stored->activated;
}

bool Passes(const SceneAdditiveLoadConditional::IntTest& test) {
  using TestType = SceneAdditiveLoadConditional::IntTest::TestType;
  const int left = PlayerInt(test.playerDataInt);
  // A second player value, when named, replaces the constant. With playerDataInt reading 3, no
  // second name, value 5 and LessOrEqual, the test is 3 <= 5 and passes.
  const int right = test.otherPlayerDataInt.empty() ? test.value : PlayerInt(test.otherPlayerDataInt);
  switch (test.testType) {
    case TestType::Equal: return left == right;
    case TestType::Less: return left < right;
    case TestType::More: return left > right;
    case TestType::NotEqual: return left != right;
    case TestType::LessOrEqual: return left <= right;
    case TestType::MoreOrEqual: return left >= right;
  }
  // Reached when testType holds a number outside the enum; the test then fails.
  return false;
}

}  // namespace

// Returns true at the first group that does not hold, and an empty name or list leaves its group
// out. The persistent item works the other way round from the needs: a stored, activated record
// makes the conditions fail.
bool SceneAdditiveLoadConditional::ConditionsFailed() const {
  if (!needsPlayerDataBool.empty() && PlayerBool(needsPlayerDataBool) != playerDataBoolValue) return true;
  if (!extraBoolTests.empty() && !skipExtraTests) {
    bool allPass = true;
    for (const BoolTest& test : extraBoolTests) allPass = PlayerBool(test.playerDataBool) == test.value && allPass;
    if (!allPass) return true;
  }
  // isIntValue chooses between requiring equality and requiring difference. With
  // playerDataIntValue 2 and a player value of 2, isIntValue true gives true != true, so the check
  // holds; isIntValue false gives true != false, so the conditions fail.
  if (!needsPlayerDataInt.empty() && (PlayerInt(needsPlayerDataInt) == playerDataIntValue) != isIntValue) return true;
  // A list of one int test is not tested: the int tests need at least two entries.
  if (extraIntTests.size() >= 2 && !skipExtraTests) {
    bool allPass = true;
    for (const IntTest& test : extraIntTests) allPass = Passes(test) && allPass;
    if (!allPass) return true;
  }
  return usePersistentBoolItem && StoredAsActivated(persistentBoolData);
}

void SceneAdditiveLoadConditional::OnEnable() {
  if (sceneNameToLoad.empty()) return;
  const bool tracksSaveState = !saveStateData.id.empty() && !saveStateData.sceneName.empty();
  // A pass is remembered under saveStateData. On a later enable the stored record switches off the
  // extra bool and int lists, while the single checks, the persistent item and the door still
  // apply.
  if (tracksSaveState) {
    saveStateData.semiPersistent = false;
    if (StoredAsActivated(saveStateData)) skipExtraTests = true;
  }
  bool failed = ConditionsFailed();
  // The door is looked at only when the conditions hold. Entry through the dream gate passes
  // whatever doorTrigger says.
  if (!failed && !doorTrigger.empty()) {
    GameManager* manager = GameManager::UnsafeInstance();
    const bool dreamGate = manager != nullptr && manager->entryGateName == "dreamGate";
    if (!dreamGate && TransitionPoint::lastEntered != doorTrigger) failed = true;
  }
  // Without an alternative a failed check ends here, neither queued nor loaded. Only a pass writes
  // the activated record, so loading the alternative does not mark the state.
  if (failed) {
    if (altSceneNameToLoad.empty()) return;
    loadAlt = true;
  } else if (tracksSaveState) {
    saveStateData.activated = true;
    SceneData::instance().SaveMyState(std::make_shared<PersistentBoolData>(saveStateData));
  }
  // A queued entry is loaded by LoadAll with callEvent false, because SceneLoad::Run calls
  // LoadedBoss once after the whole queue. A load started here makes that call itself.
  if (loadInSequence) {
    additiveSceneLoads.emplace_back(this);
    return;
  }
  StartRoutine(LoadRoutine(true));
}

void SceneAdditiveLoadConditional::OnDisable() {
  if (!sceneLoaded) return;
  std::erase_if(additiveSceneLoads, [this](const engine::Ref<SceneAdditiveLoadConditional>& entry) {
    return entry.Get() == this;
  });
  engine::Scenes::UnloadAsync(SceneNameToLoad());
}

engine::Routine SceneAdditiveLoadConditional::LoadRoutine(bool callEvent) {
  co_await engine::NextFrame{};
  // The sequence flag and the name are read before the load is awaited, so the log line describes
  // the state in which the load began.
  const bool inSequence = loadInSequence;
  const std::string name = SceneNameToLoad();
  std::shared_ptr<engine::SceneLoadOp> op = engine::Scenes::LoadAsync(name, engine::LoadMode::Additive);
  co_await op;
  engine::Log::Info("Additively loaded scene: " + name + (inSequence ? " in sequence" : " out of sequence"));
  sceneLoaded = true;
  if (callEvent) {
    if (GameManager* manager = GameManager::UnsafeInstance()) manager->LoadedBoss();
  }
}

engine::Routine SceneAdditiveLoadConditional::LoadAll() {
  // Copied: an entry enabled while another loads queues itself for the next transition.
  const std::vector<engine::Ref<SceneAdditiveLoadConditional>> entries = additiveSceneLoads;
  for (const engine::Ref<SceneAdditiveLoadConditional>& entry : entries) {
    SceneAdditiveLoadConditional* load = entry.Get();
    if (load == nullptr) continue;
    // Each load is awaited before the next one starts, so the scenes are added one at a time in
    // queue order.
    co_await load->StartRoutine(load->LoadRoutine(false));
  }
  loadInSequence = false;
}

REFLECT_ENUM(SceneAdditiveLoadConditional::IntTest::TestType, "SceneAdditiveLoadConditional.IntTest.TestType") {
  REFLECT_ENUM_VALUE(Equal);
  REFLECT_ENUM_VALUE(Less);
  REFLECT_ENUM_VALUE(More);
  REFLECT_ENUM_VALUE(NotEqual);
  REFLECT_ENUM_VALUE(LessOrEqual);
  REFLECT_ENUM_VALUE(MoreOrEqual);
}

REFLECT_RECORD_NAMED(SceneAdditiveLoadConditional::BoolTest, "SceneAdditiveLoadConditional.BoolTest") {
  REFLECT_FIELD(playerDataBool);
  REFLECT_FIELD(value);
}

REFLECT_RECORD_NAMED(SceneAdditiveLoadConditional::IntTest, "SceneAdditiveLoadConditional.IntTest") {
  REFLECT_FIELD(playerDataInt);
  REFLECT_FIELD(otherPlayerDataInt);
  REFLECT_FIELD(value);
  REFLECT_FIELD(testType);
}

REFLECT_TYPE(SceneAdditiveLoadConditional, engine::Component) {
  REFLECT_FIELD(sceneNameToLoad);
  REFLECT_FIELD(altSceneNameToLoad);
  // loadAlt, like sceneLoaded and skipExtraTests below, is worked out at run time rather than
  // authored, and takes the NOSAVE form.
  REFLECT_FIELD_NOSAVE(loadAlt);
  REFLECT_FIELD(needsPlayerDataBool);
  REFLECT_FIELD(playerDataBoolValue);
  REFLECT_FIELD(needsPlayerDataInt);
  REFLECT_FIELD(playerDataIntValue);
  REFLECT_FIELD(isIntValue);
  REFLECT_FIELD(extraBoolTests);
  REFLECT_FIELD(extraIntTests);
  REFLECT_FIELD(usePersistentBoolItem);
  REFLECT_FIELD(persistentBoolData);
  REFLECT_FIELD(doorTrigger);
  REFLECT_FIELD_NOSAVE(sceneLoaded);
  REFLECT_FIELD(saveStateData);
  REFLECT_FIELD_NOSAVE(skipExtraTests);
}
