/*
 * Shows a door's saved progress and breaks its lock when the hero steps up to a door that is
 * ready. OnStart reads the record, chooses between locked, open and waiting to break, and gives
 * the challenge machine its first scene. A waiting door has doUnlockSequence set; OnTriggerBegin
 * uses that up, saves the unlocked flag and starts DoUnlockSequence, which plays the effects and
 * swaps the locked props for the open ones. The lock screen in lockedUI is shared by the doors.
 */
#include "bossrush/BossSequenceDoor.h"

#include <algorithm>
#include <memory>

#include "bossrush/BossDoorLockUI.h"
#include "bossrush/BossScene.h"
#include "bossrush/BossSequence.h"
#include "bossrush/PropHelpers.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fsm/Machine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteDraw.h"
#include "engine/scene/Instantiate.h"
#include "flow/GameManager.h"
#include "foundation/FSMUtility.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"

// Saved in save slots in this order.
REFLECT_RECORD(BossSequenceDoor::Completion) {
  REFLECT_FIELD(canUnlock);
  REFLECT_FIELD(unlocked);
  REFLECT_FIELD(completed);
  REFLECT_FIELD(allBindings);
  REFLECT_FIELD(noHits);
  REFLECT_FIELD(boundNail);
  REFLECT_FIELD(boundShell);
  REFLECT_FIELD(boundCharms);
  REFLECT_FIELD(boundSoul);
  REFLECT_FIELD(viewedBossSceneCompletions);
}

REFLECT_TYPE(BossSequenceDoor, engine::Component) {
  REFLECT_FIELD(playerDataString);
  REFLECT_FIELD_NOSAVE(completion);
  REFLECT_FIELD(bossSequence);
  REFLECT_FIELD(titleSuperKey);
  REFLECT_FIELD(titleSuperSheet);
  REFLECT_FIELD(titleMainKey);
  REFLECT_FIELD(titleMainSheet);
  REFLECT_FIELD(descriptionKey);
  REFLECT_FIELD(descriptionSheet);
  REFLECT_FIELD(requiredComplete);
  REFLECT_FIELD(completedDisplay);
  REFLECT_FIELD(completedAllDisplay);
  REFLECT_FIELD(completedNoHitsDisplay);
  REFLECT_FIELD(boundNailDisplay);
  REFLECT_FIELD(boundHeartDisplay);
  REFLECT_FIELD(boundCharmsDisplay);
  REFLECT_FIELD(boundSoulDisplay);
  REFLECT_FIELD(boundAllDisplay);
  REFLECT_FIELD(boundAllBackboard);
  REFLECT_FIELD(lockSet);
  REFLECT_FIELD(lockInteractPrompt);
  REFLECT_FIELD(cameraLock);
  REFLECT_FIELD(unlockedSet);
  REFLECT_FIELD(challengeFSM);
  REFLECT_FIELD(dreamReturnGate);
  REFLECT_FIELD(doLockBreakSequence);
  REFLECT_FIELD(lockBreakAnticEffects);
  REFLECT_FIELD(lockBreakRumbleSound);
  REFLECT_FIELD(lockBreakEffects);
  REFLECT_FIELD(glowSprites);
  REFLECT_FIELD(fadeSprites);
  REFLECT_FIELD(spriteFlashMaterial);
  REFLECT_FIELD(glowCurve);
  REFLECT_FIELD(glowParticles);
  REFLECT_FIELD(lockBreakAnticTime);
  REFLECT_FIELD_NOSAVE(doUnlockSequence);
  REFLECT_FIELD(lockedUIPrefab);
  REFLECT_METHOD(ShowLockUI);
  REFLECT_METHOD(SaveState);
  REFLECT_METHOD(StartShake);
  REFLECT_METHOD(StopShake);
}

namespace {

// A fresh engine starts without a lock screen, and with doors that start before the props that
// read their records.
const bool bossSequenceDoorRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{
      "BossSequenceDoor", 0,
      [] { engine::Engine::SetExecutionOrder("BossSequenceDoor", BossSequenceDoor::ExecutionOrder); },
      [] { BossSequenceDoor::lockedUI = engine::Ref<BossDoorLockUI>(); }});
  return true;
}();

using bossrush::SetActive;

}  // namespace

// Stores and saves the record but does not refresh the props; SetDisplayState does that
// separately.
void BossSequenceDoor::CurrentCompletion(const Completion& value) {
  completion = value;
  SaveState();
}

// A missing field, or one of another type, is logged by the player data and keeps nothing.
void BossSequenceDoor::SaveState() { PlayerData::instance().SetVariable<Completion>(playerDataString, completion); }

bool BossSequenceDoor::IsUnlocked() const {
  // The saved flag comes first, so a door once opened stays open even if the sequence's own
  // conditions no longer hold.
  if (completion.unlocked) return true;
  const BossSequence* sequence = bossSequence.Get();
  return (sequence != nullptr && sequence->IsUnlocked()) || IsEnteringFromGate();
}

bool BossSequenceDoor::IsEnteringFromGate() const {
  const engine::SceneObject* gate = dreamReturnGate.Get();
  const GameManager* gm = GameManager::UnsafeInstance();
  // Compares with the name that OnCreate has made distinct for this door, so coming back through
  // another door's gate does not count.
  return gate != nullptr && gm != nullptr && gm->entryGateName == gate->name;
}

void BossSequenceDoor::SetDisplayState(const Completion& c) {
  SetActive(completedDisplay, c.completed);
  SetActive(completedAllDisplay, c.allBindings);
  SetActive(boundAllDisplay, c.allBindings);
  SetActive(boundAllBackboard, c.allBindings);
  SetActive(completedNoHitsDisplay, c.noHits);
  // The four single marks give way to the combined one: nail and shell alone show two marks, while
  // a record with allBindings shows none of the four.
  SetActive(boundNailDisplay, c.boundNail && !c.allBindings);
  SetActive(boundHeartDisplay, c.boundShell && !c.allBindings);
  SetActive(boundCharmsDisplay, c.boundCharms && !c.allBindings);
  SetActive(boundSoulDisplay, c.boundSoul && !c.allBindings);
}

void BossSequenceDoor::ShowLockUI(bool value) {
  BossDoorLockUI* ui = lockedUI.Get();
  if (ui == nullptr) return;
  if (value) {
    ui->Show(this);
  } else {
    ui->Hide();
  }
}

void BossSequenceDoor::StartShake() {
  // Every start needs a matching StopShake, which lowers the same variable and releases the roar
  // lock. The lock is taken even when there is no shake machine.
  if (engine::Machine* shake = bossrush::CameraShakeFSM()) shake->Variables().SetBool("RumblingMed", true);
  bossrush::BeginRoarLock(Object());
}

void BossSequenceDoor::StopShake() {
  if (engine::Machine* shake = bossrush::CameraShakeFSM()) {
    shake->Variables().SetBool("RumblingMed", false);
    shake->SendEvent("StopRumble");
  }
  bossrush::EndRoarLock();
}

void BossSequenceDoor::OnCreate() {
  // A gate "door_return" on a door "Tier1" becomes "door_return_Tier1". This is done in OnCreate
  // so that the new name is in place when OnStart asks IsEnteringFromGate.
  if (engine::SceneObject* gate = dreamReturnGate.Get()) gate->name = gate->name + "_" + Object().name;
}

void BossSequenceDoor::OnStart() {
  // A missing or mistyped field reads as the empty record; the player data logs it.
  completion = playerDataString.empty() ? Completion::None()
                                        : PlayerData::instance().GetVariable<Completion>(playerDataString);

  if (IsUnlocked() || completion.canUnlock) {
    SetDisplayState(completion);
    // A door opens without the break when it was opened before, has no break sequence, or the hero
    // is arriving through its own gate. This path does not write the unlocked flag.
    if (completion.unlocked || !doLockBreakSequence || IsEnteringFromGate()) {
      SetActive(lockSet, false);
      SetActive(unlockedSet, true);
    } else {
      // The lock stays in place until OnTriggerBegin. The prompt is hidden because this lock is
      // waiting to break, not to be inspected.
      doUnlockSequence = true;
      SetActive(lockInteractPrompt, false);
      SetActive(unlockedSet, false);
    }
  } else {
    // A locked door shows no marks, whatever its record holds.
    SetDisplayState(Completion::None());
    SetActive(lockSet, true);
    SetActive(unlockedSet, false);
    // The first locked door creates the screen and later ones find lockedUI set, so it is made
    // once. It stays inactive until needed.
    if (const engine::SceneObject* prefab = lockedUIPrefab.Get(); prefab != nullptr && !lockedUI) {
      engine::SceneObject& screen = engine::Instantiate(*prefab);
      lockedUI = engine::Ref<BossDoorLockUI>(screen.Get<BossDoorLockUI>());
      screen.SetActive(false);
    }
  }

  engine::Machine* machine = challengeFSM.Get();
  const BossSequence* sequence = bossSequence.Get();
  if (machine != nullptr && sequence != nullptr && sequence->Count() > 0) {
    const BossScene* first = sequence->GetBossScene(0);
    // An entry without a scene gives an empty name, which replaces whatever the machine held
    // before.
    FSMUtility::SetString(machine, "To Scene", first != nullptr ? first->sceneName : std::string());
  }
}

void BossSequenceDoor::OnTriggerBegin(engine::Shape2D& other) {
  // The early returns here leave doUnlockSequence set, so a hero who is not yet in position, or a
  // required door still unfinished, just means another try at the next entry.
  if (!doUnlockSequence || other.Object().tag != "Player") return;
  const HeroController* hero = HeroController::SilentInstance();
  if (hero == nullptr || !hero->isHeroInPosition) return;
  // With no required doors this is true at once.
  const bool requiredDone = std::all_of(requiredComplete.begin(), requiredComplete.end(),
                                        [](const engine::Ref<BossSequenceDoor>& door) {
                                          // A door that has gone cannot be judged, so it holds the lock.
                                          const BossSequenceDoor* d = door.Get();
                                          return d != nullptr && d->completion.completed;
                                        });
  if (!requiredDone) return;
  // Cleared before the routine starts, so entering again cannot start a second one. The flag is
  // saved before the effects, so the door stays open even if the scene is left while they play.
  doUnlockSequence = false;
  completion.unlocked = true;
  SaveState();
  StartRoutine(DoUnlockSequence());
}

engine::Routine BossSequenceDoor::DoUnlockSequence() {
  StartShake();
  SetActive(cameraLock, true);
  SetActive(lockBreakAnticEffects, true);
  SetActive(lockBreakRumbleSound, true);
  if (engine::ParticleEmitter* particles = glowParticles.Get()) {
    // Matches the particles to the length of the build-up.
    particles->main.duration = lockBreakAnticTime;
    particles->Play();
  }

  // Without glow sprites the fade sprites are not touched either; the routine just waits out the
  // same time.
  if (glowSprites.empty()) {
    co_await engine::WaitSeconds(lockBreakAnticTime);
  } else {
    std::shared_ptr<engine::Material> flash;
    if (const engine::Material* source = spriteFlashMaterial.Get()) {
      // The glow sprites share one copy, so a single SetFloat drives them all and the source
      // material keeps its value.
      flash = engine::Material::Copy(*source, source->name);
      for (const engine::Ref<engine::SpriteDraw>& glow : glowSprites) {
        if (engine::SpriteDraw* sprite = glow.Get()) sprite->SetSharedMaterial(engine::Asset<engine::Material>(flash));
      }
    }
    std::vector<engine::Color> fadeColours;
    fadeColours.reserve(fadeSprites.size());
    for (const engine::Ref<engine::SpriteDraw>& fade : fadeSprites) {
      engine::SpriteDraw* sprite = fade.Get();
      // A missing sprite still gets an entry, which keeps fadeColours[i] in step with
      // fadeSprites[i].
      fadeColours.push_back(sprite != nullptr ? sprite->color : engine::Color());
      if (sprite == nullptr) continue;
      // Made transparent before it is switched on, so it does not flash up at full colour before
      // the fade.
      sprite->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
      sprite->Object().SetActive(true);
    }
    // The captured references stay valid across the waits because these locals live in the
    // coroutine's frame.
    const auto glowAt = [&](float v) {
      if (flash != nullptr) flash->SetFloat("_FlashAmount", v);
      for (size_t i = 0; i < fadeSprites.size(); ++i) {
        engine::SpriteDraw* sprite = fadeSprites[i].Get();
        if (sprite == nullptr) continue;
        const engine::Color& c = fadeColours[i];
        // Scales from the remembered colour, not the current one: an alpha of 0.8 at curve value
        // 0.5 gives 0.4, and repeated calls do not compound.
        sprite->color = engine::Color(c.r, c.g, c.b, c.a * v);
      }
    };
    double elapsed = 0.0;
    while (elapsed < lockBreakAnticTime) {
      // Half a second into a two-second build-up reads the curve at 0.25. A time of zero never
      // enters the loop, so there is no division by zero.
      glowAt(glowCurve.Evaluate(static_cast<float>(elapsed / lockBreakAnticTime)));
      co_await engine::NextFrame{};
      elapsed += engine::Time::Delta();
    }
    // The build-up ends on the curve's last value, not one frame short of it.
    glowAt(glowCurve.Evaluate(1.0f));
  }

  // Releases the hero and ends the rumble before the props are swapped.
  StopShake();
  SetActive(cameraLock, false);
  SetActive(lockBreakRumbleSound, false);
  SetActive(lockSet, false);
  SetActive(lockBreakEffects, true);
  SetActive(unlockedSet, true);
  // Sent last, after StopShake has sent StopRumble, so the big shake comes with the break itself.
  if (engine::Machine* shake = bossrush::CameraShakeFSM()) shake->SendEvent("BigShake");
}
