#pragma once

#include <memory>

#include "engine/core/Component.h"

class PlayerData;

// A flame the companion's ritual still needs, shown on the map while the ritual's charm is worn.
// The pin's object is named after the room that holds the flame.
class FlamePin final : public engine::Component {
 public:
  std::shared_ptr<PlayerData> pd;
  // The ritual level this flame belongs to.
  float level = 0.0f;

 protected:
  void OnEnable() override;
  void OnStart() override;
};
