#pragma once

#include "engine/core/Component.h"

// Scenery far in front of or behind the play plane switches itself off at start.
class DisableIfZPos : public engine::Component {
 public:
  float limitZ = 1.8f;

 protected:
  void OnStart() override;
};
