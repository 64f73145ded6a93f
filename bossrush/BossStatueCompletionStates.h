#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bossrush/BossStatue.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class BossSummaryBoard;

// The hall's completion display: one look for the highest tier that every counted statue
// version of the summary board's list has reached, a default look while none has.
class BossStatueCompletionStates : public engine::Component {
 public:
  enum class Tiers : int32_t {
    Tier1 = 0,
    Tier2 = 1,
    Tier3 = 2,
  };

  struct State {
    engine::Ref<engine::SceneObject> stateObject;
    // Sent to the object's own machines when it is shown; nothing when empty.
    std::string sendEvent;

    void SetActive(bool value) const;
  };

  engine::Ref<BossSummaryBoard> bossListSource;
  State defaultState;
  // One per tier.
  std::vector<State> tierStates;
  // A higher tier beaten counts for the lower ones.
  bool checkTiersAdditive = true;

  std::optional<Tiers> GetHighestCompletedTier() const;
  bool GetIsTierCompleted(Tiers tier) const;
  void CountCompletion(Tiers tier, int& completed, int& total) const;
  bool HasCompletedTier(const BossStatue::Completion& completion, Tiers tier) const;

  void OnStart() override;
};
