#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "persistence/ShaderQualities.h"

class LightBlurredBackground;

// Follows the user's shader quality: the light blurred background with one (Low) or two
// (Medium) pass pairs, or none on High, where the planes blur with their own shaders.
class BlurManager : public engine::Component {
 public:
  ShaderQualities appliedShaderQuality = ShaderQualities::High;
  engine::Ref<LightBlurredBackground> lightBlurredBackground;
  // Background texture heights in pixels, elsewhere and on consoles.
  int baseHeight = 0;
  int largeConsoleHeight = 0;

  void OnCreate() override;
  void OnFrame() override;
};
