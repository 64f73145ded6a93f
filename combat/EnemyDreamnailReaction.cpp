/*
 * Runs dream strikes through three states. OnStart picks Suppressed or Ready, an accepted strike
 * moves Ready to CoolingDown, and OnFrame counts the time back to Ready. The strike gives soul,
 * shows the thought through a globally registered display, then plays impact, recoil and flash.
 */
#include "combat/EnemyDreamnailReaction.h"

#include <utility>

#include "combat/DirectionUtils.h"
#include "combat/Recoil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/VariableTable.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/SpriteFlash.h"

REFLECT_ENUM(EnemyDreamnailReaction::States, "EnemyDreamnailReaction.States") {
  REFLECT_ENUM_VALUE(Suppressed);
  REFLECT_ENUM_VALUE(Ready);
  REFLECT_ENUM_VALUE(CoolingDown);
}

REFLECT_TYPE(EnemyDreamnailReaction, engine::Component) {
  REFLECT_FIELD(convoAmount);
  REFLECT_FIELD(convoTitle);
  REFLECT_FIELD(startSuppressed);
  REFLECT_FIELD(noSoul);
  REFLECT_FIELD(dreamImpactPrefab);
  REFLECT_FIELD(allowUseChildColliders);
  REFLECT_FIELD_NOSAVE(state);
  REFLECT_FIELD_NOSAVE(cooldownTimeRemaining);
  REFLECT_METHOD(RecieveDreamImpact);
  REFLECT_METHOD(ShowConvo);
  REFLECT_METHOD(MakeReady);
  REFLECT_METHOD(SetConvoTitle);
}

void EnemyDreamnailReaction::OnStart() { state = startSuppressed ? States::Suppressed : States::Ready; }

void EnemyDreamnailReaction::OnFrame() {
  if (state != States::CoolingDown) return;
  // With frames of 0.06 s the 0.2 s run down to 0.14, 0.08, 0.02 and then below zero, so the
  // fourth frame makes the creature ready.
  cooldownTimeRemaining -= engine::Time::Delta();
  if (cooldownTimeRemaining <= 0.0f) state = States::Ready;
}

void EnemyDreamnailReaction::RecieveDreamImpact() {
  if (state != States::Ready) return;
  // Cooling down before anything else runs: a graph that strikes again from inside is ignored.
  state = States::CoolingDown;
  cooldownTimeRemaining = CooldownDuration;
  // Showing the thought sends an event whose handlers may destroy this component, so the check
  // after ShowConvo must come before members are used again.
  const engine::Ref<EnemyDreamnailReaction> self(this);
  HeroController* hero = HeroController::SilentInstance();
  // With noSoul set or no hero present, just the soul is skipped; the other reactions still run.
  if (!noSoul && hero != nullptr) {
    hero->AddMPCharge(PlayerData::instance().equippedCharm_30 ? BoostedMPGain : RegularMPGain);
  }
  ShowConvo();
  if (!self.IsAlive()) return;
  if (engine::SceneObject* prefab = dreamImpactPrefab.Get()) ObjectPool::Spawn(prefab, Transform().Position());
  if (Recoil* recoil = Object().Get<Recoil>()) {
    // A hero x scale of zero or below, or no hero at all, sends the creature right; a positive
    // scale sends it left.
    const bool heroFacesLeft = hero == nullptr || hero->Transform().LocalScale().x <= 0.0f;
    recoil->RecoilByDirection(heroFacesLeft ? DirectionUtils::Right : DirectionUtils::Left, AttackMagnitude);
  }
  if (SpriteFlash* flash = Object().Get<SpriteFlash>()) flash->flashDreamImpact();
}

void EnemyDreamnailReaction::ShowConvo() {
  engine::SceneObject* display = engine::VariableTable::Globals().GetGameObject("Enemy Dream Msg");
  engine::Machine* machine = FSMUtility::LocateFSM(display, "Display");
  if (machine == nullptr) return;
  // Amount and title are written before the event, so that the machine reads this creature's
  // values when it reacts.
  FSMUtility::SetInt(machine, "Convo Amount", convoAmount);
  FSMUtility::SetString(machine, "Convo Title", convoTitle);
  machine->SendEvent("DISPLAY ENEMY DREAM");
}

void EnemyDreamnailReaction::MakeReady() {
  // Lifts suppression alone; a cooldown in progress is not cut short.
  if (state == States::Suppressed) state = States::Ready;
}

void EnemyDreamnailReaction::SetConvoTitle(std::string title) { convoTitle = std::move(title); }
