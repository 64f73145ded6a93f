#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiCanvasGroup;
}

// Fades in while the platform holds the game because its controller was disconnected. On a
// platform that never does so it switches itself off at its first frame.
class ConnectControllerPanel : public engine::Component {
 public:
  engine::Ref<engine::UiCanvasGroup> canvasGroup;
  // Alpha per second of unscaled time.
  float fadeRate = 1.0f;

  void OnStart() override;
  void OnFrame() override;
};
