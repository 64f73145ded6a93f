#pragma once

#include "engine/core/Color.h"

namespace engine {

// Scene-wide lighting: the ambient colour and intensity. Back to the defaults when the
// engine starts.
class RenderSettings {
 public:
  static Color AmbientColor();
  static void SetAmbientColor(Color color);
  static float AmbientIntensity();
  static void SetAmbientIntensity(float intensity);
  static void Reset();
};

}  // namespace engine
