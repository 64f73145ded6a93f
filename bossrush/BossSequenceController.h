#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossSequenceDoor.h"
#include "engine/core/Ref.h"

class BossSequence;

// The state of the boss sequence being played; class-wide, never instantiated.
class BossSequenceController {
 public:
  // The handicaps chosen for a run, as a bit set; the numbers are saved.
  enum class ChallengeBindings : int32_t {
    None = 0,
    Nail = 1,
    Shell = 2,
    Charms = 4,
    Soul = 8,
  };

  // The record of one run, saved inline in the player data; its field names are saved.
  struct BossSequenceData {
    ChallengeBindings bindings = ChallengeBindings::None;
    float timer = 0.0f;
    bool ostrelDamaged = false;
    std::string playerData;
    BossSequenceDoor::Completion previousCompletion;
    std::vector<int> previousEquippedCharms;
    bool wasOvercharmed = false;
    std::string bossSequenceName;

    friend bool operator==(const BossSequenceData&, const BossSequenceData&) = default;
  };

  BossSequenceController() = delete;

  // The sequence being played, or absent.
  static inline engine::Ref<BossSequence> currentSequence;
  // The run's record, or null. Shared: the player data's stored run is this same record.
  static inline std::shared_ptr<BossSequenceData> currentData;

  // A run is under way whose bindings include the shell (soul) binding.
  static bool BoundNail();
  static bool BoundShell();
  static bool BoundSoul();
  // The nail damage under the nail binding: the sequence's cap when the player's is above it,
  // else the player's times the sequence's lower-damage factor (halves to even). With no
  // sequence loaded it sets no bound (int max).
  static int BoundNailDamage();
  // The health maximum of the running sequence, 2 higher while charm 23 is worn unbroken.
  // Read only while BoundShell() holds; with no sequence loaded it sets no bound (int max).
  static int BoundMaxHealth();
};

constexpr BossSequenceController::ChallengeBindings operator|(BossSequenceController::ChallengeBindings a,
                                                              BossSequenceController::ChallengeBindings b) {
  return BossSequenceController::ChallengeBindings(int32_t(a) | int32_t(b));
}
constexpr BossSequenceController::ChallengeBindings operator&(BossSequenceController::ChallengeBindings a,
                                                              BossSequenceController::ChallengeBindings b) {
  return BossSequenceController::ChallengeBindings(int32_t(a) & int32_t(b));
}
