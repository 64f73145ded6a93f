#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
class PlayerData;

// Switches its object off when enabled while the player-data bool `boolName` is false.
class DeactivateIfPlayerdataFalse : public engine::Component {
 public:
  std::string boolName;
  engine::Ref<GameManager> gm;
  std::shared_ptr<PlayerData> pd;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  void TakeData();
};
