// Health, geo, charms and respawn points: each updates the player data and tells its listener.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "flow/GameManager.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "ui/hud/GeoCounter.h"

// Derives the charm-dependent values again from the equipped charms. The order matters: the
// maximum is settled first, charm 27 then converts it, and the blue health is updated from the
// result.
void HeroController::CharmUpdate() {
  if (playerData == nullptr) playerData = gm ? gm->playerData : PlayerData::sharedInstance();
  PlayerData& data = *playerData;
  nailChargeTime = data.equippedCharm_26 ? NAIL_CHARGE_TIME_CHARM : NAIL_CHARGE_TIME_DEFAULT;
  // Built from maxHealthBase each time, so repeated calls don't stack the bonus of two.
  data.maxHealth = data.equippedCharm_23 && !data.brokenCharm_23 ? data.maxHealthBase + 2 : data.maxHealthBase;
  MaxHealth();
  if (data.equippedCharm_27) {
    // Read before the maximum drops to 1, and with charm 23's bonus included: a base of 5 gives 7
    // masks, 7 * 1.4 = 9.8, stored as 9.
    const int masks = data.maxHealth;
    data.maxHealth = 1;
    // Truncated toward zero: nine masks give twelve.
    data.duvoHealthBlue = static_cast<int>(static_cast<float>(masks) * 1.4f);
    MaxHealth();
    // Not cleared in the other branch, because SpawnBeams reads it only with charm 27 equipped.
    duvoBeam = true;
  } else {
    data.duvoHealthBlue = 0;
  }
  carefreeShieldEquipped = data.equippedCharm_40 && data.zavirChildLevel == 5;
  data.UpdateBlueHealth();
}

// Here the event goes out before the data changes; the other health methods change the data first.
void HeroController::MaxHealth() {
  SendProxyEvent("HeroCtrl-MaxHealth");
  if (playerData) playerData->MaxHealth();
}

// The blue health is saved and written back, so whatever the refill does to it is undone.
void HeroController::MaxHealthKeepBlue() {
  if (playerData) {
    const int blue = playerData->healthBlue;
    playerData->MaxHealth();
    playerData->healthBlue = blue;
  }
  SendProxyEvent("HeroCtrl-Healed");
}

void HeroController::AddHealth(int amount) {
  if (playerData) playerData->AddHealth(amount);
  SendProxyEvent("HeroCtrl-Healed");
}

void HeroController::TakeHealth(int amount) {
  if (playerData) playerData->TakeHealth(amount);
  SendProxyEvent("HeroCtrl-HeroDamaged");
}

void HeroController::AddToMaxHealth(int amount) {
  if (!playerData) return;
  playerData->AddToMaxHealth(amount);
  if (gm) {
    gm->AwardAchievement("PROTECTED");
    // Awarded only when the raised base lands exactly on the cap.
    if (playerData->maxHealthBase == playerData->maxHealthCap) gm->AwardAchievement("MASKED");
  }
}

void HeroController::AddGeo(int amount) {
  // The factor comes from a hand-editable file: the product stops at the int range.
  const int64_t product = int64_t(amount) * PlayerData::VOTW_geoMul;
  const int scaled = static_cast<int>(
      std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  if (playerData) playerData->AddGeo(scaled);
  if (geoCounter) geoCounter->AddGeo(scaled);
}

// Changes the stored amount without the factor and without the counter. AddGeoToCounter is the
// other half and moves only the display.
void HeroController::AddGeoQuietly(int amount) {
  if (playerData) playerData->AddGeo(amount);
}

void HeroController::AddGeoToCounter(int amount) {
  if (geoCounter) geoCounter->AddGeo(amount);
}

void HeroController::TakeGeo(int amount) {
  if (playerData) playerData->TakeGeo(amount);
  if (geoCounter) geoCounter->TakeGeo(amount);
}

void HeroController::ToZero() {
  if (geoCounter) geoCounter->ToZero();
}

void HeroController::UpdateGeo() {
  if (geoCounter) geoCounter->UpdateGeo();
}

void HeroController::SetBenchRespawn(const std::string& spawnMarker, const std::string& sceneName, int spawnType,
                                     bool facingRight) {
  if (playerData) playerData->SetBenchRespawn(spawnMarker, sceneName, spawnType, facingRight);
}

void HeroController::SetHazardRespawn(engine::Vec3 position, bool facingRight) {
  if (playerData) playerData->SetHazardRespawn(position, facingRight);
}
