#include "bossrush/BossSequenceController.h"

#include <limits>

#include "bossrush/BossSequence.h"
#include "engine/core/MathUtil.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/PlayerData.h"

namespace {

bool HasBinding(BossSequenceController::ChallengeBindings binding) {
  const auto& data = BossSequenceController::currentData;
  return data != nullptr && (data->bindings & binding) != BossSequenceController::ChallengeBindings::None;
}

}  // namespace

bool BossSequenceController::BoundNail() { return HasBinding(ChallengeBindings::Nail); }

int BossSequenceController::BoundNailDamage() {
  const BossSequence* sequence = currentSequence.Get();
  if (sequence == nullptr) return std::numeric_limits<int>::max();
  const GameManager* gm = GameManager::UnsafeInstance();
  const int player = gm != nullptr && gm->playerData != nullptr ? gm->playerData->nailDamage
                                                                 : PlayerData::instance().nailDamage;
  if (player > sequence->nailDamage) return sequence->nailDamage;
  return engine::Math::RoundInt(static_cast<float>(player) * sequence->lowerNailDamagePercentage);
}

bool BossSequenceController::BoundShell() { return HasBinding(ChallengeBindings::Shell); }

bool BossSequenceController::BoundSoul() { return HasBinding(ChallengeBindings::Soul); }

int BossSequenceController::BoundMaxHealth() {
  // A run resumed from a save whose sequence failed to load has a record but no sequence.
  const BossSequence* sequence = currentSequence.Get();
  if (sequence == nullptr) return std::numeric_limits<int>::max();
  PlayerData& pd = PlayerData::instance();
  return sequence->maxHealth + (pd.GetBool("equippedCharm_23") && !pd.GetBool("brokenCharm_23") ? 2 : 0);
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
