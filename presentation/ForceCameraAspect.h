#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"

// Keeps the cameras at the game's aspect; rooms read the viewport's aspect through it.
class ForceCameraAspect : public engine::Component {
 public:
  // Width to height of the viewport; 16:9 until a camera reports otherwise.
  static inline float CurrentViewportAspect = 16.0f / 9.0f;
  // Raised with the new ratio when the viewport's aspect changes.
  static inline engine::Event<float> ViewportAspectChanged;

  // Screen aspects outside this range get bars.
  static constexpr float MinAspect = 1.6f;
  static constexpr float MaxAspect = 2.3916667f;

  // Overscan: 0 is none, negative shrinks the viewport.
  float scaleAdjust = 0.0f;

  // Records the ratio and tells the listeners when it changed.
  static void SetViewportAspect(float aspect);
  // The screen's aspect clamped to the range, and in `viewport` the centred rectangle that
  // shows it at 1 + scaleAdjust. A screen without width or height leaves `viewport` as it was
  // and answers the current aspect.
  static float AutoScaleViewportShared(float scaleAdjust, engine::Rect& viewport);
  // Applies the rectangle to the toolkit camera on this object and to the hub's HUD camera.
  float AutoScaleViewport();
};
