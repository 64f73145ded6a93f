/*
 * A one-shot action that copies the nail damage from the player data into a machine variable, then
 * finishes.
 */
#include "world/props/GetNailDamage.h"

#include <algorithm>

#include "bossrush/BossSequenceController.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/PlayerData.h"

REFLECT_ACTION(GetNailDamage, engine::Action) { REFLECT_FIELD(storeValue); }

void GetNailDamage::Reset() { storeValue = engine::IntParam::None(); }

void GetNailDamage::OnEnter() {
  if (!storeValue.IsNone()) {
    const GameManager* gm = GameManager::UnsafeInstance();
    int damage = gm != nullptr && gm->playerData != nullptr ? gm->playerData->nailDamage
                                                             : PlayerData::instance().nailDamage;
    // The binding can only lower the value: with a bound of 13, a damage of 21 gives 13 and 9
    // stays 9.
    if (BossSequenceController::BoundNail()) damage = std::min(damage, BossSequenceController::BoundNailDamage());
    storeValue.SetValue(damage);
  }
  Finish();
}
