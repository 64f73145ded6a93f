#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Keeps the cameras at the game's aspect; rooms read the viewport's aspect through it.
class ForceCameraAspect : public engine::Component {
 public:
  // Width to height of the viewport; 16:9 until a camera reports otherwise.
  static inline float CurrentViewportAspect = 16.0f / 9.0f;
  // Raised with the new ratio when the viewport's aspect changes.
  static inline engine::Event<float> ViewportAspectChanged;

  // Records the ratio and tells the listeners when it changed.
  static void SetViewportAspect(float aspect);
};
