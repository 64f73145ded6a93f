#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;

// The loading spinner that outlives scene loads: it goes away once a game manager exists while
// the one it was given is gone (or none was given).
class StandaloneLoadingSpinner : public engine::Component {
 public:
  engine::Ref<GameManager> lastGameManager;
  // Whether a game manager was handed over: a destroyed one reads absent like none at all.
  bool hadGameManager = false;

  void Setup(GameManager* lastGameManagerValue);
  void OnFrame() override;
};
