#include "bossrush/BossSequenceController.h"

#include "engine/reflect/Reflect.h"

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
