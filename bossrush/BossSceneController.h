#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Routine;
class SceneObject;
}  // namespace engine
class EventRegister;
class HealthManager;
class HeroController;
class TransitionPoint;

// The controller of the current boss-rush fight scene, one per fight scene. While one exists it
// is the static Instance, through which other subsystems ask whether this is a boss-rush scene
// (a fight of the boss rush gives no geo, and sets the hero's damage level). It takes the
// set-up its starter armed, counts the bosses down, advances the run timer and plays the
// transitions in and out through global events.
class BossSceneController : public engine::Component {
 public:
  struct BossHealthDetails {
    int32_t baseHP = 0;
    int32_t adjustedHP = 0;
  };

  // Called once with the controller of the scene being set up.
  using SetupEventDelegate = std::function<void(BossSceneController&)>;

  static inline engine::Ref<BossSceneController> Instance;
  // The one-shot set-up armed by whoever starts the next fight; the last to arm it wins, and
  // the next controller created takes it.
  static inline SetupEventDelegate SetupEvent;

  static bool IsBossScene() { return static_cast<bool>(Instance); }
  static bool IsTransitioning() {
    const BossSceneController* instance = Instance.Get();
    return instance != nullptr && instance->isTransitioningOut;
  }

  // Raised once when the last boss has died or the scene is ended.
  engine::Event<> OnBossesDead;
  // Raised once when the scene is finished and may be left.
  engine::Event<> OnBossSceneComplete;

  engine::Ref<engine::SceneObject> transitionPrefab;
  // Its event arrives once the transition out has played.
  engine::Ref<EventRegister> endTransitionEvent;
  bool doTransitionIn = true;
  // Seconds the screen stays covered before the transition in.
  float transitionInHoldTime = 0.0f;
  bool doTransitionOut = true;
  // Seconds waited after the transition-out event.
  float transitionOutHoldTime = 0.0f;
  bool isTransitioningOut = false;
  // Held false by the scene's machines while the scene must not be left.
  bool canTransition = true;
  // Bosses whose deaths end the scene; empty entries are ignored.
  std::vector<engine::Ref<HealthManager>> bosses;
  int32_t bossesLeft = 0;
  // Seconds between the end of the fight and the transition out.
  float bossesDeadWaitTime = 5.0f;
  // Difficulty tier 0, 1 or 2, set by the statue set-up.
  int32_t bossLevel = 0;
  bool endedScene = false;
  bool ostrelDamagedSubscribed = false;
  // Leaving the scene other than by winning it gives the bindings back.
  bool restoreBindingsOnDestroy = true;
  // The gate by which the hero walks on to the next scene of a sequence.
  engine::Ref<TransitionPoint> customExitPoint;
  // Use the transition overlay and events at all.
  bool doTransition = true;
  // Hit points reported by the scene's bosses.
  std::unordered_map<engine::Ref<HealthManager>, BossHealthDetails> BossHealthLookup;

  bool HasTransitionedIn() const noexcept { return hasTransitionedIn_; }
  void HasTransitionedIn(bool value) noexcept { hasTransitionedIn_ = value; }
  bool CanTransition() const noexcept { return canTransition; }
  void CanTransition(bool value) noexcept { canTransition = value; }
  int32_t BossLevel() const noexcept { return bossLevel; }
  void BossLevel(int32_t value) noexcept { bossLevel = value; }
  const std::string& DreamReturnEvent() const noexcept { return dreamReturnEvent_; }
  void DreamReturnEvent(std::string value) { dreamReturnEvent_ = std::move(value); }

  // Records both values for `healthManager` when a controller exists and it is one of the
  // controller's bosses (any health manager with `forceAdd`); otherwise nothing.
  static void ReportHealth(HealthManager* healthManager, int baseHP, int adjustedHP, bool forceAdd);

  // Ends the fight; only the first call counts.
  void EndBossScene();
  // Sends DreamReturnEvent to the own machine "Dream Return", when there is one.
  void DoDreamReturn();
  void ApplyBindings();
  void RestoreBindings();
  // Marks the running sequence as damaged; nothing without a run.
  void SetOstrelDamaged();
  void CheckBossesDead();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Setup();
  engine::Routine TransitionIn();
  engine::Routine EndSceneDelayed();

  bool hasTransitionedIn_ = false;
  std::string dreamReturnEvent_;
  // The hero whose damage marks the run, while subscribed.
  engine::Ref<HeroController> damageSource_;
  int damageToken_ = 0;
  bool endTransitionPending_ = false;
};
