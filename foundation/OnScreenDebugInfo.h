#pragma once

#include "engine/core/Component.h"

// The developer overlay on the game manager's object. The input handler's debug keys flip its
// read-outs when the build's configuration enables debug buttons.
class OnScreenDebugInfo : public engine::Component {
 public:
  bool showFPS = false;
  bool showInfo = false;
  bool showInput = false;
  bool showLoadingTime = false;
  bool showTFR = false;

  void ShowFPS() { showFPS = !showFPS; }
  void ShowGameInfo() { showInfo = !showInfo; }
  void ShowInput() { showInput = !showInput; }
  void ShowLoadingTime() { showLoadingTime = !showLoadingTime; }
  void ShowTargetFrameRate() { showTFR = !showTFR; }
};
