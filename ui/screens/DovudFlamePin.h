#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
class PlayerData;

// The one flame of the ritual's last level that is not in a room's list: shown while the charm is
// worn, the ritual stands at level 3, flames are still missing and that flame is not yet taken.
class DovudFlamePin final : public engine::Component {
 public:
  engine::Ref<GameManager> gm;
  std::shared_ptr<PlayerData> pd;

 protected:
  void OnEnable() override;
  void OnStart() override;
};
