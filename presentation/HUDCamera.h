#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GameCameras;
class InputHandler;

// On the HUD camera: half a second after the camera is switched on, the menu canvas moves to
// it; pausing is held off meanwhile when it was allowed.
class HUDCamera : public engine::Component {
 public:
  static constexpr float MoveMenuDelay = 0.5f;

  engine::Ref<GameCameras> gc;
  engine::Ref<InputHandler> ih;
  bool shouldEnablePause = false;

  void OnEnable() override;

 private:
  engine::Routine MoveMenuToHUDCamera();
};
