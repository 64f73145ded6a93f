#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/GuiStyle.h"

namespace engine {
class Texture;
}

// A full-screen colour overlay drawn with the immediate-mode GUI, for scenes that fade without
// the camera hub. Fades run in the GUI passes; there are two of those a frame, so a running
// fade steps at half the rate per pass.
class CameraFade : public engine::Component {
 public:
  enum class FadeTypes : int32_t { NONE = 0, BLACK_TO_CLEAR = 1, CLEAR_TO_BLACK = 2 };

  // Its normal background is fadeTexture.
  engine::GuiStyle backgroundStyle;
  // 1 x 1, holding the overlay colour.
  std::shared_ptr<engine::Texture> fadeTexture;
  engine::Color currentScreenOverlayColor{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Color targetScreenOverlayColor{0.0f, 0.0f, 0.0f, 1.0f};
  // Change per second of the running fade.
  engine::Color deltaColor{0.0f, 0.0f, 0.0f, 0.0f};
  // Low: drawn over other GUI.
  int fadeGUIDepth = -1000;
  FadeTypes fadeOnStart = FadeTypes::NONE;
  // Seconds on the game clock.
  float startDelay = 0.0f;
  float fadeTime = 0.0f;

  void OnCreate() override;
  void OnStart() override;
  void OnGui() override;

  void SetScreenOverlayColor(engine::Color newScreenOverlayColor);
  // A duration of 0 or less sets the colour at once.
  void StartFade(engine::Color newScreenOverlayColor, float fadeDuration);
  void FadeToBlack(float duration);
  void FadeToTransparent(float duration);

 private:
  engine::Routine StartFadeOnStart();
};
