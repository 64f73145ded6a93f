#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class UiImage;
}

// The spinner of a scene load: it fades in only once the load has taken longer than its delay,
// pulses while shown and cycles its frames, all on unscaled time.
class LoadingSpinner final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> image;
  float displayDelay = 1.0f;
  float fadeDuration = 0.5f;
  float fadeAmount = 1.0f;
  float fadeVariance = 0.0f;
  float fadePulseDuration = 1.0f;
  std::vector<engine::Asset<engine::Sprite>> sprites;
  float frameRate = 12.0f;
  float fadeFactor = 0.0f;
  float frameTimer = 0.0f;
  int frameIndex = 0;
  float displayDelayAdjustment = 0.0f;

  float DisplayDelay() const { return displayDelay + displayDelayAdjustment; }
  float DisplayDelayAdjustment() const { return displayDelayAdjustment; }
  void SetDisplayDelayAdjustment(float value) { displayDelayAdjustment = value; }

  // The shared steps of the load spinners. The frame time is unscaled but at least 1/60 s.
  static float FrameTime();
  // Moves `fadeFactor` towards `target`; an image below the smallest positive float is
  // switched off, else shown white at the pulsing alpha. True while the image shows.
  static bool Fade(engine::UiImage* image, float& fadeFactor, float target, float dt, float fadeDuration,
                   float fadeAmount, float fadeVariance, float fadePulseDuration, float pulseTime);
  // Advances the frame cycle; without frames nothing happens.
  static void AdvanceFrames(engine::UiImage* image, const std::vector<engine::Asset<engine::Sprite>>& sprites,
                            float& frameTimer, int& frameIndex, float frames);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
};
