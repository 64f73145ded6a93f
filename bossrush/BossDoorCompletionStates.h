#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Shape2D;
}  // namespace engine

// A prop in the boss-rush hub with one look per number of completed doors. It advances by at
// most one look per visit: the hero's entry into its trigger stores the look shown, and the
// next visit may show the one after it.
class BossDoorCompletionStates : public engine::Component {
 public:
  struct CompletionState {
    engine::Ref<engine::SceneObject> stateObject;
    // Sent to the state object's machines when it is shown; nothing when empty.
    std::string sendEvent;
  };

  std::vector<CompletionState> completionStates;
  // The player-data int holding the look last seen; no limit when empty.
  std::string stateSeenPlayerData;
  int completedIndex = 0;

  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
};
