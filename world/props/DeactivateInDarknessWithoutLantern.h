#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
class PlayerData;
class SceneManager;

// Hides what only the lantern's light would show: in a room of darkness level 2 without the
// lantern the object switches itself off at start.
class DeactivateInDarknessWithoutLantern : public engine::Component {
 public:
  engine::Ref<GameManager> gm;
  std::shared_ptr<PlayerData> pd;
  engine::Ref<SceneManager> sm;

 protected:
  void OnStart() override;
};
