#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
class PlayerData;

// Sets its own object active when a player-data bool is true. It only starts on an active
// object, so this never shows anything that was hidden.
class ActivateIfPlayerdataTrue : public engine::Component {
 public:
  std::string boolName;
  engine::Ref<GameManager> gm;
  std::shared_ptr<PlayerData> pd;

 protected:
  void OnStart() override;
};
