#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiImage;
}

// Pulses an image's colour between its own colour and `pulseColor`, on game time.
class LoadingPulse final : public engine::Component {
 public:
  engine::Color pulseColor = engine::Color::White();
  float pulseDuration = 1.0f;
  engine::Ref<engine::UiImage> image;
  engine::Color normalColor = engine::Color::White();
  bool pulsing = false;
  bool reverse = false;
  float currentLerpTime = 0.0f;

 protected:
  void OnStart() override;
  void OnFrame() override;
};
