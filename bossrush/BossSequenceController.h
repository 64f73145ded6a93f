#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossSequenceDoor.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
class Routine;
}  // namespace engine
class BossSceneController;
class BossSequence;
class PlayerData;

// The state of the boss sequence being played; class-wide, never instantiated. Main thread
// only. A run lives from SetupNewSequence (or a resumed save) until Reset.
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
  // The run's record, or null.
  static inline std::shared_ptr<BossSequenceData> currentData;
  // Index of the current scene in the sequence; -1 when a resumed scene was not in it.
  static inline int bossIndex = 0;

  // A run is under way whose bindings include the nail (shell, charms, soul) binding.
  static bool BoundNail();
  static bool BoundShell();
  static bool BoundCharms();
  static bool BoundSoul();
  // The nail damage under the nail binding: the sequence's cap when the player's is above it,
  // else the player's times the sequence's lower-damage factor (halves to even). With no
  // sequence loaded it sets no bound (int max).
  static int BoundNailDamage();
  // The health maximum of the running sequence, 2 higher while charm 23 is worn unbroken.
  // Read only while BoundShell() holds; with no sequence loaded it sets no bound (int max).
  static int BoundMaxHealth();

  // The run's time in seconds and whether the hero was hit; 0 and false without a record, and
  // the setters then do nothing.
  static float Timer();
  static void Timer(float value);
  static bool OstrelDamaged();
  static void OstrelDamaged(bool value);
  // The door's record as it stood when the run began; the empty record without a run.
  static BossSequenceDoor::Completion PreviousCompletion();
  static bool WasCompleted() noexcept { return wasCompleted_; }
  static void WasCompleted(bool value) noexcept { wasCompleted_ = value; }
  static int BossIndex() noexcept { return bossIndex; }
  static int BossCount();
  static bool IsInSequence();
  // False without a sequence.
  static bool IsLastBossScene();
  static bool ForceAssetUnload();
  // Three or more doors completed while the boss-rush mode is still locked.
  static bool ShouldUnlockCVMode();
  static bool CheckIfSequence(const BossSequence* sequence);

  // Forgets the run; WasCompleted keeps its value.
  static void Reset();
  static void SetupNewSequence(BossSequence* sequence, ChallengeBindings bindings, const std::string& playerData,
                               int overrideBossIndex);
  // Arms the boss-scene controller's one-shot set-up with this controller's scene set-up.
  static void SetupBossScene();
  // Resumes the stored run when no sequence is current.
  static void CheckLoadSequence(engine::Component& caller);
  static void LoadCurrentSequence(engine::Component& caller);
  // Moves to the next loadable scene, skipping locked hidden ones.
  static void IncrementBossIndex();
  static void FinishBossScene(BossSceneController& self, std::function<void(BossSceneController&)> setupEvent);
  static void FinishLastBossScene(BossSceneController& self);
  static void ApplyBindings();
  // Needs the game manager and the hero; harmless when repeated.
  static void RestoreBindings();
  static void SetCharmsEquipped(bool value);
  // Lowers `variable` to the smallest of `values` (0 for an empty list).
  static void SetMinValue(int& variable, const std::vector<int>& values);

  // The player data's stored run is the running record itself: the record is copied into
  // `playerData` when it is the player data the run was stored in or resumed from, so a save
  // writes the record as it stands now. The game manager calls it just before it saves.
  static void UpdateStoredRun(PlayerData& playerData);

 private:
  // The scene set-up that SetupBossScene arms, invoked once by the new scene's controller.
  static void SetupScene(BossSceneController& controller);
  // Applies the bindings for the first scene unless they were applied for it already.
  static void ApplyBindingsOnce(BossSceneController* controller);
  // Applies the bindings of a resumed scene once its HUD is shown.
  static engine::Routine ApplyBindingsWhenHudShown(engine::Ref<BossSceneController> scene);

  static inline bool wasCompleted_ = false;
  // The scene whose set-up or resume already applied the bindings.
  static inline engine::Ref<BossSceneController> bindingsAppliedIn_;
  // The player data whose stored run is currentData.
  static inline std::weak_ptr<PlayerData> storedIn_;
};

constexpr BossSequenceController::ChallengeBindings operator|(BossSequenceController::ChallengeBindings a,
                                                              BossSequenceController::ChallengeBindings b) {
  return BossSequenceController::ChallengeBindings(int32_t(a) | int32_t(b));
}
constexpr BossSequenceController::ChallengeBindings operator&(BossSequenceController::ChallengeBindings a,
                                                              BossSequenceController::ChallengeBindings b) {
  return BossSequenceController::ChallengeBindings(int32_t(a) & int32_t(b));
}
