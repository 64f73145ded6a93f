#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// A creature's answer to the dream nail: soul for the hero, its dream thought on screen, an
// impact, a knock-back and a flash; then a short cooldown in which further strikes are ignored.
class EnemyDreamnailReaction : public engine::Component {
 public:
  enum class States : int32_t {
    Suppressed = 0,
    Ready = 1,
    CoolingDown = 2,
  };

  static constexpr int RegularMPGain = 33;
  // With the soul-boosting charm (30).
  static constexpr int BoostedMPGain = 66;
  static constexpr float AttackMagnitude = 2.0f;
  static constexpr float CooldownDuration = 0.2f;

  // The number of conversation variants under convoTitle.
  int32_t convoAmount = 8;
  std::string convoTitle = "GENERIC";
  bool startSuppressed = false;
  bool noSoul = false;
  engine::Ref<engine::SceneObject> dreamImpactPrefab;
  // Strikes on child objects without a reaction of their own count here.
  bool allowUseChildColliders = false;
  States state = States::Ready;
  float cooldownTimeRemaining = 0.0f;

  void RecieveDreamImpact();
  void ShowConvo();
  void MakeReady();
  void SetConvoTitle(std::string title);

  void OnStart() override;
  void OnFrame() override;
};
