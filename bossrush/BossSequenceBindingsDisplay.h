#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// A row of icons in the boss-rush hub, one lit per binding earned on a completed door. The
// counts are over every door record of the shared player data: four bindings per door.
class BossSequenceBindingsDisplay : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> bindingIcons;

  static void CountBindings(int& total, int& completed);
  static int CountCompletedBindings();
  static int CountTotalBindings();

  void OnStart() override;
};
