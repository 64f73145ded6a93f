#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextLabel;
}
class PlayerData;

// Prints a player-data count (geo pieces, keys, ore...) on its label each time its pane is shown.
class DisplayItemAmount final : public engine::Component {
 public:
  std::string playerDataInt;
  engine::Ref<engine::TextLabel> textObject;
  std::shared_ptr<PlayerData> playerData;

 protected:
  void OnEnable() override;
};
