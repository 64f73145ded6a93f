// Soul bookkeeping with its HUD events, and the soul drain that drives focus healing.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fsm/Machine.h"
#include "flow/GameManager.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"

namespace {

constexpr int NailSoul = 11, NailSoulCharm20 = 3, NailSoulCharm21 = 8;
// Less once the main vessel is full: the rest goes to the reserve.
constexpr int ReserveSoul = 6, ReserveSoulCharm20 = 2, ReserveSoulCharm21 = 6;

}  // namespace

// The camera hub holds the orb the hero's own gains and losses go to; shops, springs and the
// focus drain reach it through the game manager.
void HeroController::SendSoulOrb(std::string_view eventName, bool throughGameManager) {
  engine::Machine* orb = nullptr;
  if (throughGameManager) {
    orb = gm ? gm->soulOrb_fsm.Get() : nullptr;
  } else if (GameCameras* cams = GameCameras::instance()) {
    orb = cams->soulOrbFSM.Get();
  }
  if (orb != nullptr) orb->SendEvent(eventName);
}

void HeroController::SendSoulVessels(std::string_view eventName) {
  if (gm && gm->soulVessel_fsm) gm->soulVessel_fsm->SendEvent(eventName);
}

void HeroController::AddMPCharge(int amount) {
  if (playerData == nullptr) return;
  const int reserveBefore = playerData->MPReserve;
  playerData->AddMPCharge(amount);
  SendSoulOrb("MP GAIN", false);
  if (playerData->MPReserve != reserveBefore) SendSoulVessels("MP RESERVE UP");
}

void HeroController::SoulGain() {
  if (playerData == nullptr) return;
  int amount = 0;
  if (playerData->MPCharge < playerData->maxMP) {
    amount = NailSoul + (CharmEquipped(20) ? NailSoulCharm20 : 0) + (CharmEquipped(21) ? NailSoulCharm21 : 0);
  } else {
    amount = ReserveSoul + (CharmEquipped(20) ? ReserveSoulCharm20 : 0) + (CharmEquipped(21) ? ReserveSoulCharm21 : 0);
  }
  AddMPCharge(amount);
}

bool HeroController::TryAddMPChargeSpa(int amount) {
  if (playerData == nullptr) return false;
  const int reserveBefore = playerData->MPReserve;
  const bool added = playerData->AddMPCharge(amount);
  SendSoulOrb("MP GAIN SPA", true);
  if (playerData->MPReserve != reserveBefore) SendSoulVessels("MP RESERVE UP");
  return added;
}

void HeroController::SetMPCharge(int amount) {
  if (playerData == nullptr) return;
  playerData->MPCharge = amount;
  SendSoulOrb("MP SET", false);
}

void HeroController::TakeMP(int amount) {
  if (playerData == nullptr || playerData->MPCharge <= 0) return;
  playerData->TakeMP(amount);
  // Single units are the focus drain's, which tells the orb itself.
  if (amount > 1) SendSoulOrb("MP LOSE", false);
}

void HeroController::TakeMPQuick(int amount) {
  if (playerData == nullptr || playerData->MPCharge <= 0) return;
  playerData->TakeMP(amount);
  if (amount > 1) SendSoulOrb("MP DRAIN", false);
}

void HeroController::TakeReserveMP(int amount) {
  if (playerData == nullptr) return;
  playerData->TakeReserveMP(amount);
  SendSoulVessels("MP RESERVE DOWN");
}

void HeroController::ClearMP() {
  if (playerData != nullptr) playerData->ClearMP();
}

void HeroController::ClearMPSendEvents() {
  ClearMP();
  SendSoulOrb("MP LOSE", true);
  SendSoulVessels("MP RESERVE DOWN");
}

void HeroController::AddToMaxMPReserve(int amount) {
  if (playerData == nullptr) return;
  playerData->AddToMaxMPReserve(amount);
  if (!gm) return;
  gm->AwardAchievement("SOULFUL");
  if (playerData->MPReserveMax == playerData->MPReserveCap) gm->AwardAchievement("WORLDSOUL");
}

void HeroController::StartMPDrain(float time) {
  // The drain takes one unit per `time` seconds in a loop; no time would never end it.
  if (!(time > 0.0f) || !std::isfinite(time)) {
    engine::Log::Error("HeroController: StartMPDrain needs a positive time per soul unit", this);
    return;
  }
  drainMP_timer = 0.0f;
  drainMP = true;
  MP_drained = 0.0f;
  drainMP_time = time;
  focusMP_amount = playerData != nullptr ? float(playerData->GetInt("focusMP_amount")) : 0.0f;
}

void HeroController::FocusDrainUpdate() {
  if (!drainMP) return;
  const float dt = engine::Time::Delta();
  drainMP_timer += dt;
  drainMP_seconds += dt;
  while (drainMP_timer >= drainMP_time) {
    drainMP_timer -= drainMP_time;
    MP_drained += 1.0f;
    TakeMP(1);
    SendSoulOrb("MP DRAIN", true);
    if (MP_drained == focusMP_amount) {
      SendProxyEvent("HeroCtrl-FocusCompleted");
      // A drain kept running pays the next heal in full before it is signalled.
      MP_drained = 0.0f;
    }
  }
}
