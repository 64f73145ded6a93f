/*
 * Fades and animates the spinner of a scene load. Each frame OnFrame compares the load's duration
 * with the delay to pick a fade target of 1 or 0, lets Fade move the alpha towards it, then lets
 * AdvanceFrames step the sprite. Both helpers are static and keep their state in the caller's
 * variables, so other spinners can use them with their own.
 */
#include "ui/hud/LoadingSpinner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiImage.h"
#include "flow/GameManager.h"

REFLECT_TYPE(LoadingSpinner, engine::Component) {
  REFLECT_FIELD(image);
  REFLECT_FIELD(displayDelay);
  REFLECT_FIELD(fadeDuration);
  REFLECT_FIELD(fadeAmount);
  REFLECT_FIELD(fadeVariance);
  REFLECT_FIELD(fadePulseDuration);
  REFLECT_FIELD(sprites);
  REFLECT_FIELD(frameRate);
  REFLECT_FIELD_NOSAVE(fadeFactor);
  REFLECT_FIELD_NOSAVE(frameTimer);
  REFLECT_FIELD_NOSAVE(frameIndex);
  REFLECT_PROPERTY(DisplayDelayAdjustment, DisplayDelayAdjustment, SetDisplayDelayAdjustment);
}

// This is a floor, not a cap: a frame of 0.1 s counts in full, while one of 0.005 s counts as 1/60
// s.
float LoadingSpinner::FrameTime() { return std::max(engine::Time::UnscaledDelta(), 1.0f / 60.0f); }

bool LoadingSpinner::Fade(engine::UiImage* image, float& fadeFactor, float target, float dt, float fadeDuration,
                          float fadeAmount, float fadeVariance, float fadePulseDuration, float pulseTime) {
  // A zero duration jumps instead of dividing by zero.
  const float step = fadeDuration > 0.0f ? dt / fadeDuration : 1.0f;
  fadeFactor = engine::Math::MoveTowards(fadeFactor, target, step);
  if (fadeFactor < engine::Math::Epsilon) {
    if (image != nullptr) image->SetEnabled(false);
    return false;
  }
  if (image != nullptr) {
    const float pulse =
        fadePulseDuration != 0.0f
            ? std::sin(pulseTime * 2.0f * std::numbers::pi_v<float> / fadePulseDuration)
            : 0.0f;
    image->SetEnabled(true);
    // The pulse swings the alpha by fadeVariance either side of fadeAmount: 0.75 and 0.25 give 0.5
    // to 1 once fadeFactor has reached 1.
    image->color = engine::Color(1.0f, 1.0f, 1.0f, fadeFactor * (fadeAmount + fadeVariance * pulse));
  }
  return true;
}

void LoadingSpinner::AdvanceFrames(engine::UiImage* image, const std::vector<engine::Asset<engine::Sprite>>& sprites,
                                   float& frameTimer, int& frameIndex, float frames) {
  if (sprites.empty()) return;
  frameTimer += frames;
  const float whole = std::floor(frameTimer);
  // Keeps the fraction for the next call: a timer at 0.9 plus 0.2 frames advances one sprite and
  // leaves 0.1.
  frameTimer -= whole;
  const auto count = static_cast<long long>(sprites.size());
  frameIndex = static_cast<int>((static_cast<long long>(frameIndex) + static_cast<long long>(whole)) % count);
  // A negative frame count plays backwards, and the C++ remainder keeps the sign: index 0 less 1
  // gives -1, which becomes the last sprite.
  if (frameIndex < 0) frameIndex += static_cast<int>(count);
  if (image != nullptr) image->sprite = sprites[static_cast<std::size_t>(frameIndex)];
}

void LoadingSpinner::OnCreate() {
  if (!image) image = engine::Ref<engine::UiImage>(Object().Get<engine::UiImage>());
}

void LoadingSpinner::OnEnable() { fadeFactor = 0.0f; }

void LoadingSpinner::OnStart() {
  fadeFactor = 0.0f;
  if (engine::UiImage* picture = image.Get()) {
    picture->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    picture->SetEnabled(false);
  }
}

void LoadingSpinner::OnFrame() {
  const float dt = FrameTime();
  if (GameManager* gm = GameManager::UnsafeInstance()) {
    const float loadDuration = gm->CurrentLoadDuration();
    // A load with a custom animation aims for 0, so a spinner already showing fades out rather
    // than vanishing.
    const float target = loadDuration > DisplayDelay() && !gm->isUsingCustomLoadAnimation ? 1.0f : 0.0f;
    Fade(image.Get(), fadeFactor, target, dt, fadeDuration, fadeAmount, fadeVariance, fadePulseDuration, loadDuration);
  }
  AdvanceFrames(image.Get(), sprites, frameTimer, frameIndex, dt * frameRate);
}
