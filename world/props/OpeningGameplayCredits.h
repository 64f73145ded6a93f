#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class StateAnimator;
}  // namespace engine

class PlayerData;

// Plays the opening credits over the first room once per save.
class OpeningGameplayCredits : public engine::Component {
 public:
  engine::Ref<engine::StateAnimator> animator;
  std::shared_ptr<PlayerData> pd;

 protected:
  void OnStart() override;
};
