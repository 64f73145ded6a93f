#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class BossSequence;

// Shows a boss door's state by one of four icon objects: locked, open, completed, or completed
// with every binding. Hidden while its required player-data bool is false.
class RavazirovGateIcon : public engine::Component {
 public:
  enum class IconType : int32_t {
    Bound = 0,
    Unbound = 1,
    Complete = 2,
    CompleteRadiant = 3,
  };

  // One entry per icon type; absent entries are skipped.
  std::vector<engine::Ref<engine::SceneObject>> icons;
  // The player-data field of the door's record.
  std::string completionPD;
  // Its unlock also opens the door; may be absent.
  engine::Ref<BossSequence> unlockedSequence;
  // Empty: always shown.
  std::string requiredPDBool;

  void Evaluate();
  // A type past the list logs an error and changes nothing.
  void SetIcon(IconType type);
  // After the settings are edited: one entry per icon type, keeping the existing ones.
  void OnValidate();
};
