/*
 * Runs one boss sequence from set-up to end scene, keeping the sequence, its record and the
 * current index in class-wide state. SetupNewSequence, or LoadCurrentSequence for a stored run,
 * fills that state and arms SetupScene for a boss scene. SetupScene hooks FinishBossScene to the
 * scene's completion, which moves the index, stores the run and arms the next scene, until
 * FinishLastBossScene writes the door's record. ApplyBindings puts the worn charms aside in the
 * run's record and RestoreBindings puts them back from there, so RestoreBindings has to run before
 * Reset drops that record.
 */
#include "bossrush/BossSequenceController.h"

#include <algorithm>
#include <limits>

#include "bossrush/BossScene.h"
#include "bossrush/BossSceneController.h"
#include "bossrush/BossSequence.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "flow/GameManager.h"
#include "flow/TransitionPoint.h"
#include "foundation/EventRegister.h"
#include "foundation/FSMUtility.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "persistence/StaticVariableList.h"
#include "presentation/GameCameras.h"

namespace {

using Bindings = BossSequenceController::ChallengeBindings;

// Tests one bit of the set: nail and soul together are 9, so 9 & 8 finds the soul binding and 9 &
// 2 finds no shell binding. Without a record no binding holds, which lets callers that got true
// use currentData without a null check.
bool HasBinding(Bindings binding) {
  const auto& data = BossSequenceController::currentData;
  return data != nullptr && (data->bindings & binding) != Bindings::None;
}

void Broadcast(const char* event) { engine::Machine::Broadcast(engine::EventId::GetOrCreate(event)); }

void SendTo(const engine::Ref<engine::Machine>& machine, const char* event) {
  if (engine::Machine* m = machine.Get()) m->SendEvent(event);
}

// The name a sequence is saved and found under: a sequence read from the data folder is named
// by its path, of which only the file name without extension counts.
std::string AssetName(const BossSequence& sequence) {
  // "data/CV/Tier1.json" becomes "Tier1", the form that LoadCurrentSequence puts after "CV/" to
  // find the asset again. Only the last extension goes, and a name whose only dot comes first is
  // kept whole.
  std::string name = sequence.name;
  if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::string SceneNameOf(const engine::Component& component) {
  const engine::Scene* scene = component.Object().Scene();
  return scene != nullptr ? scene->Name() : std::string();
}

const bool bossSequenceControllerRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"BossSequenceController", 0, nullptr, [] {
                                                        // Reset leaves the completed flag alone, so it is
                                                        // cleared separately here; otherwise the class-wide
                                                        // state would carry over from an earlier engine.
                                                        BossSequenceController::Reset();
                                                        BossSequenceController::WasCompleted(false);
                                                      }});
  return true;
}();

}  // namespace

// ---- Queries ----

bool BossSequenceController::BoundNail() { return HasBinding(ChallengeBindings::Nail); }
bool BossSequenceController::BoundShell() { return HasBinding(ChallengeBindings::Shell); }
bool BossSequenceController::BoundCharms() { return HasBinding(ChallengeBindings::Charms); }
bool BossSequenceController::BoundSoul() { return HasBinding(ChallengeBindings::Soul); }

int BossSequenceController::BoundNailDamage() {
  const BossSequence* sequence = currentSequence.Get();
  if (sequence == nullptr) return std::numeric_limits<int>::max();
  const GameManager* gm = GameManager::UnsafeInstance();
  const int player = gm != nullptr && gm->playerData != nullptr ? gm->playerData->nailDamage
                                                                 : PlayerData::instance().nailDamage;
  // With a cap of 5 and a factor of 0.8, a nail of 9 is cut to 5, while a nail of exactly 5 takes
  // the other branch and gives 4.
  if (player > sequence->nailDamage) return sequence->nailDamage;
  return engine::Math::RoundInt(static_cast<float>(player) * sequence->lowerNailDamagePercentage);
}

int BossSequenceController::BoundMaxHealth() {
  // A run resumed from a save whose sequence failed to load has a record but no sequence.
  const BossSequence* sequence = currentSequence.Get();
  if (sequence == nullptr) return std::numeric_limits<int>::max();
  PlayerData& pd = PlayerData::instance();
  // A maximum of 5 becomes 7 with the charm worn and unbroken. Under the charms binding,
  // ApplyBindings clears the equipped flag of each worn charm, so the extra 2 goes as well.
  return sequence->maxHealth + (pd.GetBool("equippedCharm_23") && !pd.GetBool("brokenCharm_23") ? 2 : 0);
}

float BossSequenceController::Timer() { return currentData != nullptr ? currentData->timer : 0.0f; }

void BossSequenceController::Timer(float value) {
  if (currentData != nullptr) currentData->timer = value;
}

bool BossSequenceController::OstrelDamaged() { return currentData != nullptr && currentData->ostrelDamaged; }

void BossSequenceController::OstrelDamaged(bool value) {
  if (currentData != nullptr) currentData->ostrelDamaged = value;
}

BossSequenceDoor::Completion BossSequenceController::PreviousCompletion() {
  return currentData != nullptr ? currentData->previousCompletion : BossSequenceDoor::Completion::None();
}

int BossSequenceController::BossCount() {
  const BossSequence* sequence = currentSequence.Get();
  return sequence != nullptr ? sequence->Count() : 0;
}

bool BossSequenceController::IsInSequence() { return currentData != nullptr && currentSequence.Get() != nullptr; }

bool BossSequenceController::IsLastBossScene() {
  const BossSequence* sequence = currentSequence.Get();
  // In a sequence of five, index 4 is the last; the comparison also holds for index 5, where the
  // index stands once the run is finished.
  return sequence != nullptr && bossIndex >= sequence->Count() - 1;
}

bool BossSequenceController::ForceAssetUnload() {
  const BossSequence* sequence = currentSequence.Get();
  // The index can lie outside the list: -1 after a resume that did not find its scene, or Count()
  // after the last one.
  if (sequence == nullptr || bossIndex < 0 || bossIndex >= sequence->Count()) return false;
  const BossScene* scene = sequence->GetBossScene(bossIndex);
  return scene != nullptr && scene->forceAssetUnload;
}

bool BossSequenceController::ShouldUnlockCVMode() {
  if (GameManager* gm = GameManager::UnsafeInstance()) {
    // Once the mode is unlocked there is nothing left to unlock. Without a game manager this check
    // is skipped and the door count alone decides.
    if (gm->GetStatusRecordInt(GameManager::RecordBossRushMode) > 0) return false;
  }
  const PlayerData& pd = PlayerData::instance();
  const int completed = int(pd.bossDoorStateTier1.completed) + int(pd.bossDoorStateTier2.completed) +
                        int(pd.bossDoorStateTier3.completed) + int(pd.bossDoorStateTier4.completed) +
                        int(pd.bossDoorStateTier5.completed);
  return completed > 2;
}

bool BossSequenceController::CheckIfSequence(const BossSequence* sequence) {
  // A null argument matches when no sequence is current.
  return currentSequence.Get() == sequence;
}

// ---- Starting and resuming a run ----

void BossSequenceController::Reset() {
  // The player data is not touched here: charms taken off by ApplyBindings stay off, and the list
  // needed to put them back goes with the record.
  currentData.reset();
  currentSequence.Reset();
  bossIndex = 0;
  bindingsAppliedIn_.Reset();
  storedIn_.reset();
}

void BossSequenceController::SetupNewSequence(BossSequence* sequence, ChallengeBindings bindings,
                                              const std::string& playerData, int overrideBossIndex) {
  currentSequence = engine::Ref<BossSequence>(sequence);
  StaticVariableList::SetValue<std::string>("currentBossDoorPD", playerData);
  bossIndex = overrideBossIndex;

  PlayerData& pd = PlayerData::instance();
  auto record = std::make_shared<BossSequenceData>();
  record->bindings = bindings;
  record->playerData = playerData;
  // The name is what a resumed run is found by; with a null sequence it stays empty, and
  // LoadCurrentSequence refuses an empty name.
  record->bossSequenceName = sequence != nullptr ? AssetName(*sequence) : std::string();
  // Taken before the run changes anything, so FinishLastBossScene can merge the new result into
  // what the door had already earned.
  record->previousCompletion = pd.GetVariable<BossSequenceDoor::Completion>(playerData);

  currentData = std::move(record);
  wasCompleted_ = false;
  // Clears any earlier stored run. The new one is not written until FinishBossScene moves on from
  // a boss, and with storedIn_ empty UpdateStoredRun leaves the player data alone until then.
  pd.currentBossSequence = BossSequenceData{};
  storedIn_.reset();
  bindingsAppliedIn_.Reset();
  SetupBossScene();
}

void BossSequenceController::SetupBossScene() { BossSceneController::SetupEvent = &SetupScene; }

void BossSequenceController::CheckLoadSequence(engine::Component& caller) {
  if (currentSequence.Get() == nullptr) LoadCurrentSequence(caller);
}

void BossSequenceController::LoadCurrentSequence(engine::Component& caller) {
  std::shared_ptr<PlayerData> pd = PlayerData::sharedInstance();
  // A stored run without a name is the empty record a save holds when no run was stored; it
  // must not leave bindings standing without a sequence either.
  if (pd->currentBossSequence.bossSequenceName.empty()) {
    currentData.reset();
    engine::Log::Error("Cannot load existing boss sequence if there is none!");
    return;
  }
  // This is a copy, so later changes to the timer or the hit flag do not reach the player data by
  // themselves. Remembering its owner in storedIn_ lets UpdateStoredRun write them back before a
  // save.
  currentData = std::make_shared<BossSequenceData>(pd->currentBossSequence);
  storedIn_ = pd;

  auto* sequence = engine::Assets::Resource<BossSequence>("CV/" + currentData->bossSequenceName);
  currentSequence = engine::Ref<BossSequence>(sequence);
  if (sequence == nullptr) {
    // With the record gone the binding queries answer false, so no handicap outlasts the failed
    // load.
    currentData.reset();
    storedIn_.reset();
    engine::Log::Error("Boss sequence couldn't be loaded by name!");
    return;
  }

  const engine::Component* scene = BossSceneController::Instance.Get();
  // The boss scene's own controller names the scene when there is one; otherwise the caller's
  // scene stands in.
  const std::string sceneName = SceneNameOf(scene != nullptr ? *scene : caller);
  bossIndex = -1;
  // The first match wins, so a scene listed twice resumes at its earlier place. Entries without an
  // asset are passed over.
  for (int i = 0; i < sequence->Count(); ++i) {
    if (sequence->GetSceneAt(i) == sceneName && sequence->GetBossScene(i) != nullptr) {
      bossIndex = i;
      break;
    }
  }
  // The run goes on with the index at -1, so the next IncrementBossIndex begins its search at
  // entry 0.
  if (bossIndex < 0) {
    engine::Log::Error(engine::Format("Could not find current scene {0} in boss sequence {1}", sceneName,
                                      AssetName(*sequence)));
  }

  SetupBossScene();
  bindingsAppliedIn_.Reset();
  caller.StartRoutine(ApplyBindingsWhenHudShown(engine::Ref<BossSceneController>(BossSceneController::Instance)));
}

// Waits until the HUD is shown before the bindings of a resumed scene take off the charms and
// empty the soul it displays.
engine::Routine BossSequenceController::ApplyBindingsWhenHudShown(engine::Ref<BossSceneController> scene) {
  // The cameras are looked up afresh each frame because they may not exist yet when the scene
  // resumes. If the HUD is already up, the loop ends without waiting a frame.
  for (;;) {
    const GameCameras* cameras = GameCameras::instance();
    const engine::Camera* hud = cameras != nullptr ? cameras->hudCamera.Get() : nullptr;
    if (hud != nullptr && hud->Object().ActiveInTree()) break;
    co_await engine::NextFrame{};
  }
  ApplyBindingsOnce(scene.Get());
}

// ---- Moving through the sequence ----

void BossSequenceController::SetupScene(BossSceneController& controller) {
  controller.DreamReturnEvent("DREAM EXIT");
  const BossSequence* sequence = currentSequence.Get();

  if (TransitionPoint* exit = controller.customExitPoint.Get()) {
    // The exit needs its target during set-up, so the index moves on now instead of at the end of
    // the fight. In entry 2 with index 2, the entry before is another scene, so the index becomes
    // 3 and the exit leads to entry 3. If the index already stands at 3, the entry before it is
    // this scene and the index stays.
    const BossScene* previous = sequence != nullptr ? sequence->GetBossScene(bossIndex - 1) : nullptr;
    if (previous == nullptr || previous->sceneName != SceneNameOf(controller)) IncrementBossIndex();
    if (sequence != nullptr && bossIndex < sequence->Count()) {
      exit->targetScene = sequence->GetSceneAt(bossIndex);
      exit->entryPoint = "door_dreamEnter";
    } else {
      engine::Log::Error("The last Boss Scene in a sequence can not have a custom exit point!");
    }
    // The set-up event is used up by each scene, so it is armed again for the scene behind the
    // exit.
    BossSceneController::SetupEvent = &SetupScene;
  }

  if (bossIndex == 0) ApplyBindingsOnce(&controller);

  // The handler keeps a reference and looks it up when called, so it does nothing if the
  // controller has gone by then.
  engine::Ref<BossSceneController> self(&controller);
  controller.OnBossSceneComplete.Add(controller, [self] {
    if (BossSceneController* scene = self.Get()) FinishBossScene(*scene, &SetupScene);
  });
}

void BossSequenceController::ApplyBindingsOnce(BossSceneController* controller) {
  // Both the set-up of a resumed first scene and the resume routine want to apply; a second
  // pass would capture the already emptied charm list and lose the charms.
  if (controller != nullptr && bindingsAppliedIn_.Get() == controller) return;
  // Recorded before applying, so a later call for the same controller returns early.
  bindingsAppliedIn_ = engine::Ref<BossSceneController>(controller);
  ApplyBindings();
}

void BossSequenceController::IncrementBossIndex() {
  const BossSequence* sequence = currentSequence.Get();
  const int count = sequence != nullptr ? sequence->Count() : 0;
  // If entry 2 is hidden and locked, the index goes from 1 to 3. When nothing further can load it
  // stops at Count(), which FinishBossScene takes as the end of the run; without a sequence it
  // simply grows by one.
  ++bossIndex;
  while (bossIndex < count && !sequence->CanLoad(bossIndex)) ++bossIndex;
}

void BossSequenceController::FinishBossScene(BossSceneController& self,
                                             std::function<void(BossSceneController&)> setupEvent) {
  // The index has to move first: the end test, the stored record's moment and the next scene's
  // name all depend on the new position.
  IncrementBossIndex();
  const BossSequence* sequence = currentSequence.Get();
  if (sequence == nullptr || bossIndex >= sequence->Count()) {
    FinishLastBossScene(self);
    return;
  }
  engine::Log::Info("Continuing boss sequence...");
  std::shared_ptr<PlayerData> pd = PlayerData::sharedInstance();
  if (currentData != nullptr) {
    // From here the player data holds this run, and storedIn_ marks it as the one that
    // UpdateStoredRun keeps current.
    pd->currentBossSequence = *currentData;
    storedIn_ = pd;
  }
  if (engine::Machine* next = FSMUtility::LocateFSM(&self.Object(), "Dream Enter Next Scene")) {
    // The target scene and door are set before the event that sends the machine on its way.
    FSMUtility::SetString(next, "To Scene", sequence->GetSceneAt(bossIndex));
    FSMUtility::SetString(next, "Entry Door", "door_dreamEnter");
    next->SendEvent("DREAM RETURN");
  }
  // Arms the set-up for the next boss scene, since the event that set up this one is spent.
  BossSceneController::SetupEvent = std::move(setupEvent);
}

void BossSequenceController::FinishLastBossScene(BossSceneController& self) {
  // This flag outlives Reset, so the result can still be read after the run's state is gone.
  wasCompleted_ = true;
  const BossSequence* sequence = currentSequence.Get();
  GameManager* gm = GameManager::UnsafeInstance();
  if (sequence != nullptr && !sequence->achievementKey.empty() && gm != nullptr) {
    gm->QueueAchievement(sequence->achievementKey);
  }

  PlayerData& pd = PlayerData::instance();
  if (currentData != nullptr) {
    // A door's flags are only ever raised by a run.
    const BossSequenceDoor::Completion& old = currentData->previousCompletion;
    // Starting from the old record keeps the fields a run does not decide, such as unlocked and
    // viewedBossSceneCompletions.
    BossSequenceDoor::Completion record = old;
    record.completed = true;
    // All four bindings must hold in the same run. A run with nail and shell followed by one with
    // charms and soul raises all four single flags but leaves this one false. The queries read the
    // running record, so this must happen before RestoreBindings sets its bindings to None.
    record.allBindings = old.allBindings || (BoundNail() && BoundShell() && BoundCharms() && BoundSoul());
    record.noHits = old.noHits || !OstrelDamaged();
    record.boundNail = old.boundNail || BoundNail();
    record.boundShell = old.boundShell || BoundShell();
    record.boundCharms = old.boundCharms || BoundCharms();
    record.boundSoul = old.boundSoul || BoundSoul();
    pd.SetVariable<BossSequenceDoor::Completion>(currentData->playerData, record);
  }

  if (HeroController* hero = HeroController::UnsafeInstance()) hero->MaxHealth();

  std::string endScene = "CV_End_Sequence";
  if (sequence != nullptr && !sequence->customEndScene.empty()) {
    const std::string& flag = sequence->customEndScenePlayerData;
    // Without a flag name the custom scene is shown after each completion. With one, the first
    // completion finds the flag false and shows it; the line below then raises the flag, and later
    // runs get the usual end scene.
    if (flag.empty() || !pd.GetBool(flag)) endScene = sequence->customEndScene;
    if (!flag.empty()) pd.SetBool(flag, true);
  }
  StaticVariableList::SetValue<std::string>("cvEndScene", endScene);

  self.DoDreamReturn();
}

// ---- Bindings ----

void BossSequenceController::ApplyBindings() {
  PlayerData& pd = PlayerData::instance();
  if (BoundNail()) EventRegister::SendEvent("SHOW BOUND NAIL");
  if (BoundCharms()) {
    // The order matters: SetCharmsEquipped walks previousEquippedCharms, so the list must be
    // captured before it is cleared and before the flags are lowered. BoundCharms() being true
    // guarantees a record.
    currentData->previousEquippedCharms = pd.equippedCharms;
    pd.equippedCharms.clear();
    currentData->wasOvercharmed = pd.overcharmed;
    pd.overcharmed = false;
    SetCharmsEquipped(false);
    EventRegister::SendEvent("SHOW BOUND CHARMS");
  }
  // Runs after the charm list and flags have changed, so the hero is updated from the reduced set.
  if (HeroController* hero = HeroController::UnsafeInstance()) hero->CharmUpdate();
  Broadcast("CHARM EQUIP CHECK");
  EventRegister::SendEvent("UPDATE BLUE HEALTH");
  Broadcast("HUD IN");
  if (BoundSoul()) EventRegister::SendEvent("BIND VESSEL ORB");
  // Soul is emptied whatever the bindings are; the soul binding adds just the event above. The
  // machines are then told so that the display follows.
  pd.ClearMP();
  if (GameManager* gm = GameManager::UnsafeInstance()) {
    SendTo(gm->soulOrb_fsm, "MP LOSE");
    SendTo(gm->soulVessel_fsm, "MP RESERVE DOWN");
  }
  Broadcast("CHARM INDICATOR CHECK");
}

void BossSequenceController::RestoreBindings() {
  GameManager* gm = GameManager::UnsafeInstance();
  HeroController* hero = HeroController::UnsafeInstance();
  // Leaves before changing anything, so the bindings and the captured charms remain for a later
  // call.
  if (gm == nullptr || hero == nullptr) return;
  PlayerData& pd = PlayerData::instance();
  if (BoundCharms()) {
    // The reverse of ApplyBindings: the list comes back first, then one equipped flag per charm in
    // it, then the overcharmed state.
    pd.equippedCharms = currentData->previousEquippedCharms;
    SetCharmsEquipped(true);
    pd.overcharmed = currentData->wasOvercharmed;
  }
  hero->CharmUpdate();
  // Cleared after the charms are back, because BoundCharms() reads it. A second call then skips
  // the charm block and does not overwrite charms changed since. BoundShell() is also false by the
  // time the health is refilled.
  if (currentData != nullptr) currentData->bindings = ChallengeBindings::None;
  pd.ClearMP();
  pd.MaxHealth();
  EventRegister::SendEvent("UPDATE BLUE HEALTH");
  EventRegister::SendEvent("HIDE BOUND NAIL");
  Broadcast("CHARM EQUIP CHECK");
  EventRegister::SendEvent("HIDE BOUND CHARMS");
  SendTo(gm->soulOrb_fsm, "MP LOSE");
  EventRegister::SendEvent("UNBIND VESSEL ORB");
  Broadcast("CHARM INDICATOR CHECK");
  Broadcast("HUD IN");
}

void BossSequenceController::SetCharmsEquipped(bool value) {
  if (currentData == nullptr) return;
  PlayerData& pd = PlayerData::instance();
  // A captured list of 2 and 23 sets equippedCharm_2 and equippedCharm_23; flags of charms outside
  // the list are left as they are.
  for (const int charm : currentData->previousEquippedCharms) pd.SetBool("equippedCharm_" + std::to_string(charm), value);
}

void BossSequenceController::SetMinValue(int& variable, const std::vector<int>& values) {
  // With values 5 and 9, a variable of 7 drops to 5 and one of 3 stays 3. An empty list takes a
  // positive variable down to 0.
  const int smallest = values.empty() ? 0 : *std::min_element(values.begin(), values.end());
  variable = std::min(variable, smallest);
}

void BossSequenceController::UpdateStoredRun(PlayerData& playerData) {
  // If that player data has been released, the lock gives null and nothing matches, so a run is
  // not written into player data it does not belong to.
  const std::shared_ptr<PlayerData> holder = storedIn_.lock();
  if (currentData != nullptr && holder.get() == &playerData) playerData.currentBossSequence = *currentData;
}

REFLECT_ENUM(BossSequenceController::ChallengeBindings, "BossSequenceController.ChallengeBindings") {
  REFLECT_ENUM_VALUE(None);
  REFLECT_ENUM_VALUE(Nail);
  REFLECT_ENUM_VALUE(Shell);
  REFLECT_ENUM_VALUE(Charms);
  REFLECT_ENUM_VALUE(Soul);
}

// Saved in save slots in this order.
REFLECT_RECORD(BossSequenceController::BossSequenceData) {
  REFLECT_FIELD(bindings);
  REFLECT_FIELD(timer);
  REFLECT_FIELD(ostrelDamaged);
  REFLECT_FIELD(playerData);
  REFLECT_FIELD(previousCompletion);
  REFLECT_FIELD(previousEquippedCharms);
  REFLECT_FIELD(wasOvercharmed);
  REFLECT_FIELD(bossSequenceName);
}
