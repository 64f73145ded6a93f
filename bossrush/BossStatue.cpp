/*
 * Runs a boss statue from saved completion records: one for the regular fight and, optionally, one
 * for the dream version. StatueState and DreamStatueState funnel through ReadDerived, which adds
 * an unlock the save lacks, and setters write the whole record back. OnStart turns the records
 * into visible state, SetDreamVersion records a version choice and switches figures, at once or as
 * a timed routine, and the light trigger marks unlocked versions as seen. The version in use is a
 * flag in the regular record, while wasUsingDreamVersion remembers which figure stands, so it must
 * change only after a swap has picked its figures.
 */
#include "bossrush/BossStatue.h"

#include "bossrush/BossScene.h"
#include "bossrush/BossStatueTrophyPlaque.h"
#include "bossrush/IBossStatueToggle.h"
#include "bossrush/PropHelpers.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "flow/GameManager.h"
#include "foundation/FSMUtility.h"
#include "persistence/PlayerData.h"
#include "presentation/CameraLockArea.h"
#include "world/triggers/TriggerEnterEvent.h"

// Saved in save slots in this order.
REFLECT_RECORD(BossStatue::Completion) {
  // Both the field names and their order belong to the save format, so renaming or moving one of
  // these affects existing saves.
  REFLECT_FIELD(hasBeenSeen);
  REFLECT_FIELD(isUnlocked);
  REFLECT_FIELD(completedTier1);
  REFLECT_FIELD(completedTier2);
  REFLECT_FIELD(completedTier3);
  REFLECT_FIELD(seenTier3Unlock);
  REFLECT_FIELD(usingAltVersion);
}

REFLECT_RECORD(BossStatue::BossUIDetails) {
  REFLECT_FIELD(nameKey);
  REFLECT_FIELD(nameSheet);
  REFLECT_FIELD(descriptionKey);
  REFLECT_FIELD(descriptionSheet);
}

REFLECT_TYPE(BossStatue, engine::Component) {
  REFLECT_FIELD(bossScene);
  REFLECT_FIELD(dreamBossScene);
  REFLECT_FIELD(statueStatePD);
  REFLECT_FIELD(bossDetails);
  REFLECT_FIELD(dreamStatueStatePD);
  REFLECT_FIELD(dreamBossDetails);
  REFLECT_FIELD(hasNoTiers);
  REFLECT_FIELD(dontCountCompletion);
  REFLECT_FIELD(isAlwaysUnlocked);
  REFLECT_FIELD(isAlwaysUnlockedDream);
  REFLECT_FIELD(inspectCameraHeight);
  REFLECT_FIELD(isHidden);
  REFLECT_FIELD(bossUIControlFSM);
  REFLECT_FIELD(disableIfLocked);
  REFLECT_FIELD(enableIfLocked);
  REFLECT_FIELD(regularPlaque);
  REFLECT_FIELD(altPlaqueL);
  REFLECT_FIELD(altPlaqueR);
  REFLECT_FIELD(lockedPlaque);
  REFLECT_FIELD(dreamReturnGate);
  REFLECT_FIELD(lightTrigger);
  REFLECT_FIELD(cameraLock);
  REFLECT_FIELD(statueDisplay);
  REFLECT_FIELD(statueDisplayAlt);
  REFLECT_FIELD(statueShakeParticles);
  REFLECT_FIELD(statueUpParticles);
  REFLECT_FIELD(statueShakeLoop);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(statueDownSound);
  REFLECT_FIELD(statueDownSoundDelay);
  REFLECT_FIELD(statueUpSound);
  REFLECT_FIELD(statueUpSoundDelay);
  REFLECT_FIELD(swapWaitTime);
  REFLECT_FIELD(shakeTime);
  REFLECT_FIELD(holdTime);
  REFLECT_FIELD(upParticleDelay);
  // Run-time state: OnCreate finds the toggle again, and the flag follows the last switch.
  REFLECT_FIELD_NOSAVE(dreamToggle);
  REFLECT_FIELD_NOSAVE(wasUsingDreamVersion);
  REFLECT_METHOD(UpdateDetails);
}

namespace {

using Completion = BossStatue::Completion;
using bossrush::SetActive;

// The records go through the game manager's record; without one, through the shared one.
// A missing or mistyped field is logged by the player data and reads as None.
Completion ReadRecord(const std::string& field) {
  // WriteRecord makes the same choice between the two player-data objects. Keep the tests alike,
  // or a read could miss what was just written.
  if (const GameManager* gm = GameManager::UnsafeInstance(); gm != nullptr && gm->playerData != nullptr) {
    return gm->GetPlayerDataVariable<Completion>(field);
  }
  return PlayerData::instance().GetVariable<Completion>(field);
}

// Replaces the whole record, so a caller changing one flag must first read the record and then
// write all of it back.
void WriteRecord(const std::string& field, const Completion& value) {
  if (GameManager* gm = GameManager::UnsafeInstance(); gm != nullptr && gm->playerData != nullptr) {
    gm->SetPlayerDataVariable<Completion>(field, value);
    return;
  }
  PlayerData::instance().SetVariable<Completion>(field, value);
}

// Works on a copy, so reading never changes the save. The scene is needed even with
// alwaysUnlocked: a record stored as locked with no scene stays locked, while with a scene and
// alwaysUnlocked it reads unlocked. Only isUnlocked is derived; hasBeenSeen and the tiers come
// back as stored.
Completion ReadDerived(const std::string& field, const engine::Ref<BossScene>& scene, bool alwaysUnlocked) {
  if (field.empty()) return Completion::None();
  Completion record = ReadRecord(field);
  const BossScene* s = scene.Get();
  if (!record.isUnlocked && s != nullptr && (alwaysUnlocked || s->IsUnlocked(BossSceneCheckSource::Statue))) {
    record.isUnlocked = true;
  }
  return record;
}

// A missing display or one without an animator gives an empty reference, which PlayAnimWait treats
// as nothing to play.
engine::Ref<engine::StateAnimator> AnimatorOf(const engine::Ref<engine::SceneObject>& display) {
  engine::SceneObject* o = display.Get();
  return engine::Ref<engine::StateAnimator>(o != nullptr ? o->Get<engine::StateAnimator>() : nullptr);
}

void SendToInspectMachine(const engine::Ref<engine::Machine>& machine, const char* eventName) {
  if (engine::Machine* m = machine.Get()) FSMUtility::SendEventToGameObject(&m->Object(), eventName);
}

}  // namespace

Completion BossStatue::StatueState() const { return ReadDerived(statueStatePD, bossScene, isAlwaysUnlocked); }

void BossStatue::StatueState(const Completion& value) {
  if (!statueStatePD.empty()) WriteRecord(statueStatePD, value);
}

Completion BossStatue::DreamStatueState() const {
  return ReadDerived(dreamStatueStatePD, dreamBossScene, isAlwaysUnlockedDream);
}

void BossStatue::DreamStatueState(const Completion& value) {
  if (!dreamStatueStatePD.empty()) WriteRecord(dreamStatueStatePD, value);
}

bool BossStatue::UsingDreamVersion() const { return StatueState().usingAltVersion; }

// The choice is kept in the regular record even when the dream version is chosen; usingAltVersion
// in the dream record is not touched here. With an empty statueStatePD the write is dropped and
// the getter keeps returning false.
void BossStatue::UsingDreamVersion(bool value) {
  Completion record = StatueState();
  record.usingAltVersion = value;
  StatueState(record);
}

bool BossStatue::HasRegularVersion() const { return bossScene && !statueStatePD.empty(); }

bool BossStatue::HasDreamVersion() const { return dreamBossScene && !dreamStatueStatePD.empty(); }

// The reference is stored as a plain component, so the interface is recovered by a cast on each
// call. Null means the statue has no toggle.
IBossStatueToggle* BossStatue::DreamToggle() const { return dynamic_cast<IBossStatueToggle*>(dreamToggle.Get()); }

void BossStatue::OnCreate() {
  auto* toggle = Object().GetInChildren<IBossStatueToggle>(false);
  dreamToggle = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(toggle));
  // Each statue's gate is unique, so the hero comes back to the statue that sent it.
  if (engine::SceneObject* gate = dreamReturnGate.Get()) gate->name = gate->name + "_" + Object().name;
  if (CameraLockArea* area = cameraLock.Get()) {
    // Minimum and maximum get the same value, leaving a single height: a statue at y 10 with the
    // default 5.5 gives 15.5 for both.
    const float height = Transform().Position().y + inspectCameraHeight;
    area->cameraYMin = height;
    area->cameraYMax = height;
  }
}

void BossStatue::OnStart() {
  UpdateDetails();

  const Completion state = StatueState();
  for (const auto& o : disableIfLocked) SetActive(o, state.isUnlocked);
  for (const auto& o : enableIfLocked) SetActive(o, !state.isUnlocked);
  SetActive(statueDisplay, state.isUnlocked);
  SetActive(statueDisplayAlt, false);

  if (IBossStatueToggle* toggle = DreamToggle()) {
    toggle->SetOwner(this);
    toggle->SetState(DreamStatueState().isUnlocked);
  }

  // The figures animate only during a switch.
  for (const auto* display : {&statueDisplay, &statueDisplayAlt}) {
    if (engine::StateAnimator* a = AnimatorOf(*display).Get()) a->SetEnabled(false);
  }

  // The flag prevents a second subscription and tells OnDestroy whether there is one to remove.
  if (TriggerEnterEvent* light = lightTrigger.Get(); light != nullptr && !subscribedToLight_) {
    light->OnTriggerEntered.Add(*this, &BossStatue::OnLightTriggerEntered);
    subscribedToLight_ = true;
  }

  // Plaques need a statue that is both unlocked and seen. An always unlocked one is never marked
  // seen, so its own flag stands in for that: unlocked but unseen gives false, always unlocked
  // gives true.
  SetPlaquesVisible(state.isUnlocked && state.hasBeenSeen ? true : isAlwaysUnlocked);
}

void BossStatue::OnDestroy() {
  if (!subscribedToLight_) return;
  if (TriggerEnterEvent* light = lightTrigger.Get()) light->OnTriggerEntered.Remove(*this, &BossStatue::OnLightTriggerEntered);
  subscribedToLight_ = false;
}

void BossStatue::UpdateDetails() {
  engine::Machine* machine = bossUIControlFSM.Get();
  if (machine == nullptr) return;
  // The version comes from the saved record, not from wasUsingDreamVersion, so the record must be
  // written before this runs.
  const BossUIDetails& details = UsingDreamVersion() ? dreamBossDetails : bossDetails;
  FSMUtility::SetString(machine, "Boss Name Key", details.nameKey);
  FSMUtility::SetString(machine, "Boss Name Sheet", details.nameSheet);
  FSMUtility::SetString(machine, "Description Key", details.descriptionKey);
  FSMUtility::SetString(machine, "Description Sheet", details.descriptionSheet);
}

// Hides all three plaques before choosing a layout, so none is left over from an earlier call. One
// plaque serves a statue without a dream scene; otherwise the left shows the regular record and
// the right the dream one. While hidden, SetPlaqueState is not reached, so a pending tier effect
// stays pending.
void BossStatue::SetPlaquesVisible(bool isEnabled) {
  for (const auto* plaque : {&regularPlaque, &altPlaqueL, &altPlaqueR}) {
    if (BossStatueTrophyPlaque* p = plaque->Get()) p->Object().SetActive(false);
  }
  if (isEnabled && bossScene) {
    if (!dreamBossScene) {
      if (BossStatueTrophyPlaque* p = regularPlaque.Get()) p->Object().SetActive(true);
      SetPlaqueState(StatueState(), regularPlaque.Get(), statueStatePD);
    } else {
      if (BossStatueTrophyPlaque* p = altPlaqueL.Get()) p->Object().SetActive(true);
      if (BossStatueTrophyPlaque* p = altPlaqueR.Get()) p->Object().SetActive(true);
      SetPlaqueState(StatueState(), altPlaqueL.Get(), statueStatePD);
      SetPlaqueState(DreamStatueState(), altPlaqueR.Get(), dreamStatueStatePD);
    }
  }
  if (engine::SpriteDraw* locked = lockedPlaque.Get()) locked->SetEnabled(!isEnabled);
}

void BossStatue::SetPlaqueState(const Completion& completion, BossStatueTrophyPlaque* plaque,
                                const std::string& playerDataKey) {
  if (plaque != nullptr) plaque->SetDisplay(BossStatueTrophyPlaque::GetDisplayType(completion));
  PlayerData& pd = GameManager::UnsafeInstance() != nullptr && GameManager::UnsafeInstance()->playerData != nullptr
                       ? *GameManager::UnsafeInstance()->playerData
                       : PlayerData::instance();
  // Only the plaque whose field name matches the pending key goes on. If the key names the dream
  // field, the left plaque returns here and the right one plays the effect. A match is used up
  // even when the plaque is null.
  if (playerDataKey.empty() || pd.currentBossStatueCompletionKey != playerDataKey) return;
  if (plaque != nullptr) plaque->DoTierCompleteEffect(pd.bossStatueTargetLevel);
  // Once: the effect belongs to the fight that earned it.
  pd.bossStatueTargetLevel = -1;
  pd.currentBossStatueCompletionKey.clear();
}

void BossStatue::SetDreamVersion(bool value, bool useAltStatue, bool doAnim) {
  UsingDreamVersion(value);
  // Without both figures there is nothing to swap, but listeners still get the finished event,
  // straight away.
  if (useAltStatue && statueDisplay && statueDisplayAlt) {
    StartRoutine(SwapStatues(doAnim));
  } else {
    OnStatueSwapFinished.Raise();
  }
  wasUsingDreamVersion = value;
  UpdateDetails();
}

engine::Routine BossStatue::SwapStatues(bool doAnim) {
  // Taken before the caller records the new version.
  const engine::Ref<engine::SceneObject> current = wasUsingDreamVersion ? statueDisplayAlt : statueDisplay;
  // Going from regular to dream, the flag is still false here, so statueDisplay leaves and
  // statueDisplayAlt arrives.
  const engine::Ref<engine::SceneObject> next = wasUsingDreamVersion ? statueDisplay : statueDisplayAlt;

  if (!doAnim) {
    engine::Vec3 position = current ? current->Transform().Position() : engine::Vec3();
    SetActive(current, false);
    if (engine::SceneObject* n = next.Get()) {
      n->Transform().SetPosition(position);
      n->SetActive(true);
    }
    OnStatueSwapFinished.Raise();
    co_return;
  }

  // Sent only on the animated path, and paired with the event sent after the new figure has risen.
  // An early exit added between them would have to send the second one too.
  SendToInspectMachine(bossUIControlFSM, "NPC CONTROL OFF");
  co_await engine::WaitSeconds(swapWaitTime);

  if (engine::ParticleEmitter* p = statueShakeParticles.Get()) p->Play();
  if (engine::SoundSource* loop = statueShakeLoop.Get()) loop->Play();
  // A magnitude of 0.1 moves the figure at most 0.05 either way on x and y.
  co_await Jitter(shakeTime, 0.1f, current);

  if (engine::SoundSource* loop = statueShakeLoop.Get()) loop->Stop();
  // Started without waiting, so the sound's delay runs alongside the animation instead of holding
  // it up.
  StartRoutine(PlayAudioEventDelayed(statueDownSound, statueDownSoundDelay));
  co_await PlayAnimWait(AnimatorOf(current), "Down", 0.0f);

  // Read after the animation, while the old figure is still active, so the new one appears where
  // the old one ended.
  const engine::Vec3 position = current ? current->Transform().Position() : engine::Vec3();
  SetActive(current, false);
  co_await engine::WaitSeconds(holdTime);

  StartRoutine(PlayParticlesDelay(statueUpParticles, upParticleDelay));
  StartRoutine(PlayAudioEventDelayed(statueUpSound, statueUpSoundDelay));
  if (engine::SceneObject* n = next.Get()) {
    // Placed before activation, so the figure is not shown at its former position.
    n->Transform().SetPosition(position);
    n->SetActive(true);
  }
  co_await PlayAnimWait(AnimatorOf(next), "Up", 0.0f);

  SendToInspectMachine(bossUIControlFSM, "CONVO CANCEL");
  OnStatueSwapFinished.Raise();
}

engine::Routine BossStatue::Jitter(float duration, float magnitude, engine::Ref<engine::SceneObject> obj) {
  if (!obj) co_return;
  // Each offset is taken from this fixed point, so the shaking cannot drift, and the last step
  // restores it exactly.
  const engine::Vec3 start = obj->Transform().Position();
  const float half = magnitude * 0.5f;
  double elapsed = 0.0;
  while (elapsed < duration) {
    // The object may be destroyed between frames, so it is looked up again after each wait.
    if (engine::SceneObject* o = obj.Get()) {
      const float x = engine::Random::Float(-half, half);
      const float y = engine::Random::Float(-half, half);
      o->Transform().SetPosition(engine::Vec3(start.x + x, start.y + y, start.z));
    }
    co_await engine::NextFrame{};
    elapsed += engine::Time::Delta();
  }
  if (engine::SceneObject* o = obj.Get()) o->Transform().SetPosition(start);
}

// Parameters are taken by value because the routine outlives the call; a reference to a caller's
// temporary would dangle after the first wait.
engine::Routine BossStatue::PlayAnimWait(engine::Ref<engine::StateAnimator> animator, std::string stateName,
                                         float normalizedTime) {
  if (!animator) co_return;
  animator->SetEnabled(true);
  animator->Play(stateName, 0, normalizedTime);
  co_await engine::NextFrame{};
  const engine::StateAnimator* playing = animator.Get();
  // The length is read one frame after Play, from the state then current on layer 0. The full
  // length is waited whatever normalizedTime was, which suits the 0 that SwapStatues passes.
  co_await engine::WaitSeconds(playing != nullptr ? playing->CurrentState(0).length : 0.0f);
  if (engine::StateAnimator* a = animator.Get()) a->SetEnabled(false);
}

engine::Routine BossStatue::PlayParticlesDelay(engine::Ref<engine::ParticleEmitter> system, float delay) {
  if (!system) co_return;
  co_await engine::WaitSeconds(delay);
  if (engine::ParticleEmitter* p = system.Get()) p->Play();
}

engine::Routine BossStatue::PlayAudioEventDelayed(AudioEvent sound, float delay) {
  co_await engine::WaitSeconds(delay);
  // The position is read after the delay, so the sound plays where the statue is by then.
  sound.SpawnAndPlayOneShot(audioSourcePrefab.Get(), Transform().Position());
}

// Marks each version on its own, yet raises the event at most once per entry, even if both are
// new. Later entries find hasBeenSeen set and do nothing. Writing the record also stores an unlock
// that had only been derived. The plaques are not refreshed here.
void BossStatue::OnLightTriggerEntered(engine::Shape2D& /*collider*/, engine::SceneObject& /*sender*/) {
  bool marked = false;
  Completion regular = StatueState();
  // A version that is always unlocked is never marked seen.
  if (regular.isUnlocked && !regular.hasBeenSeen && !isAlwaysUnlocked) {
    regular.hasBeenSeen = true;
    StatueState(regular);
    marked = true;
  }
  Completion dream = DreamStatueState();
  if (dream.isUnlocked && !dream.hasBeenSeen && !isAlwaysUnlockedDream) {
    dream.hasBeenSeen = true;
    DreamStatueState(dream);
    marked = true;
  }
  if (marked) OnSeenNewStatue.Raise();
}
