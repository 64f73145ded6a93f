/*
 * Covers the screen with one colour held in a one-pixel texture, which OnGui stretches over it as
 * a label's background. Starting a fade stores a target and a rate of change; OnGui then moves the
 * current colour by that rate until it meets the target, and sets the rate back to zero. Colour
 * changes go through SetScreenOverlayColor, which keeps the stored colour and the pixel in step.
 * OnCreate has to come first, since it makes the texture.
 */
#include "presentation/CameraFade.h"

#include <cmath>

#include "engine/core/Rect.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gui.h"

namespace {

constexpr engine::Color Black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
// Colours closer than this (sum of squared channel differences) count as the same.
constexpr float SameColour = 1e-10f;
// The overlay reaches past the screen edges.
constexpr float Bleed = 10.0f;

float SquaredDistance(const engine::Color& a, const engine::Color& b) {
  const float r = a.r - b.r;
  const float g = a.g - b.g;
  const float bl = a.b - b.b;
  const float al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}

}  // namespace

void CameraFade::OnCreate() {
  // The style holds this same texture, so later pixel changes reach the label without setting the
  // background again.
  fadeTexture = engine::Texture::Create(1, 1);
  backgroundStyle.background = fadeTexture;
}

void CameraFade::OnStart() { StartRoutine(StartFadeOnStart()); }

// Puts up the starting colour before waiting, so that a fade from black hides the scene during the
// delay too. With NONE it waits and then changes nothing.
engine::Routine CameraFade::StartFadeOnStart() {
  if (fadeOnStart == FadeTypes::BLACK_TO_CLEAR) {
    SetScreenOverlayColor(Black);
  } else if (fadeOnStart == FadeTypes::CLEAR_TO_BLACK) {
    SetScreenOverlayColor(Clear);
  }
  if (startDelay > 0.0f) {
    co_await engine::WaitSeconds(startDelay);
  } else {
    co_await engine::WaitEndOfFrame{};
  }
  if (fadeOnStart == FadeTypes::CLEAR_TO_BLACK) {
    // Set again because another call may have changed the overlay during the wait, and StartFade
    // works out its rate from the current colour.
    SetScreenOverlayColor(Clear);
    StartFade(Black, fadeTime);
  } else if (fadeOnStart == FadeTypes::BLACK_TO_CLEAR) {
    SetScreenOverlayColor(Black);
    StartFade(Clear, fadeTime);
  }
}

void CameraFade::SetScreenOverlayColor(engine::Color newScreenOverlayColor) {
  currentScreenOverlayColor = newScreenOverlayColor;
  if (fadeTexture) {
    fadeTexture->SetPixel(0, 0, newScreenOverlayColor);
    fadeTexture->Upload();
  }
}

void CameraFade::StartFade(engine::Color newScreenOverlayColor, float fadeDuration) {
  if (fadeDuration <= 0.0f) {
    SetScreenOverlayColor(newScreenOverlayColor);
    return;
  }
  targetScreenOverlayColor = newScreenOverlayColor;
  // Halved: the GUI runs two passes a frame and each one steps the fade.
  const float passes = 2.0f * fadeDuration;
  // Clear to black over 2 seconds divides by 4, an alpha rate of 0.25 per second. With frames of
  // 0.02 seconds each pass adds 0.005 and each frame 0.01, so 100 frames complete the 2 seconds.
  deltaColor = {(newScreenOverlayColor.r - currentScreenOverlayColor.r) / passes,
                (newScreenOverlayColor.g - currentScreenOverlayColor.g) / passes,
                (newScreenOverlayColor.b - currentScreenOverlayColor.b) / passes,
                (newScreenOverlayColor.a - currentScreenOverlayColor.a) / passes};
}

void CameraFade::FadeToBlack(float duration) {
  SetScreenOverlayColor(Clear);
  StartFade(Black, duration);
}

void CameraFade::FadeToTransparent(float duration) {
  SetScreenOverlayColor(Black);
  StartFade(Clear, duration);
}

void CameraFade::OnGui() {
  // Until a first fade starts, the target is black but the rate is zero, so this branch runs and
  // leaves a clear overlay clear.
  if (SquaredDistance(currentScreenOverlayColor, targetScreenOverlayColor) >= SameColour) {
    const float dt = engine::Time::Delta();
    const float remaining = std::fabs(currentScreenOverlayColor.a - targetScreenOverlayColor.a);
    // A step that would reach or pass the target lands on it exactly; so does one that ends a
    // hair's breadth short, which would otherwise count as arrived and never be finished.
    if (remaining <= std::fabs(deltaColor.a) * dt) {
      // Alpha alone decides this: at a rate of 0.25 and a delta of 0.02 the step is 0.005, so a
      // remaining 0.004 ends the fade here.
      SetScreenOverlayColor(targetScreenOverlayColor);
      deltaColor = Clear;
    } else {
      const engine::Color c = currentScreenOverlayColor;
      SetScreenOverlayColor({c.r + deltaColor.r * dt, c.g + deltaColor.g * dt, c.b + deltaColor.b * dt,
                             c.a + deltaColor.a * dt});
      if (SquaredDistance(currentScreenOverlayColor, targetScreenOverlayColor) < SameColour) {
        SetScreenOverlayColor(targetScreenOverlayColor);
        deltaColor = Clear;
      }
    }
  }
  // A fully transparent overlay skips the drawing altogether.
  if (currentScreenOverlayColor.a > 0.0f) {
    engine::Gui::depth = fadeGUIDepth;
    const engine::Rect screen{-Bleed, -Bleed, static_cast<float>(engine::Screen::Width()) + Bleed,
                              static_cast<float>(engine::Screen::Height()) + Bleed};
    engine::Gui::Label(screen, "", backgroundStyle);
  }
}

REFLECT_ENUM(CameraFade::FadeTypes, "CameraFade.FadeTypes") {
  REFLECT_ENUM_VALUE(NONE);
  REFLECT_ENUM_VALUE(BLACK_TO_CLEAR);
  REFLECT_ENUM_VALUE(CLEAR_TO_BLACK);
}

REFLECT_TYPE(CameraFade, engine::Component) {
  REFLECT_FIELD_NOSAVE(currentScreenOverlayColor);
  REFLECT_FIELD_NOSAVE(targetScreenOverlayColor);
  REFLECT_FIELD_NOSAVE(deltaColor);
  REFLECT_FIELD(fadeGUIDepth);
  REFLECT_FIELD(fadeOnStart);
  REFLECT_FIELD(startDelay);
  REFLECT_FIELD(fadeTime);
  REFLECT_METHOD(SetScreenOverlayColor);
  REFLECT_METHOD(FadeToBlack);
  REFLECT_METHOD(FadeToTransparent);
}
