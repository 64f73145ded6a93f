#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class PixelCamera;
class Transform;
}  // namespace engine

// On the hub's main camera: keeps the gameplay and HUD cameras at aspects from 1.6 to about
// 2.39 (bars above and below on narrower screens, left and right on wider ones), shrinks them
// by the overscan adjustment, widens the field of view below 16:9 so that the visible width
// stays that of 16:9, and announces aspect, height multiplier and field of view.
class ForceCameraAspect : public engine::Component {
 public:
  static constexpr float MinAspect = 1.6f;
  static constexpr float MaxAspect = 2.3916667f;
  static constexpr float ReferenceAspect = 16.0f / 9.0f;

  // Static, so listeners subscribe when enabled and unsubscribe when disabled or destroyed.
  // Raised with the clamped aspect when the screen size changes.
  static inline engine::Event<float> ViewportAspectChanged;
  // Raised at every viewport computation.
  static inline engine::Event<float> MainCamHeightMultChanged;
  static inline engine::Event<float> MainCamFovChanged;
  // The last announced values. The aspect is 16:9 again whenever a forcer is created.
  static inline float CurrentViewportAspect = ReferenceAspect;
  static inline float CurrentMainCamHeightMult = 1.0f;
  static inline float CurrentMainCamFov = 0.0f;

  engine::Ref<engine::Transform> anchorTopLeft;
  // Clears the bars: on exactly while the viewport leaves some.
  engine::Ref<engine::Camera> clearCamera;
  engine::Ref<engine::PixelCamera> spriteCam;
  engine::Ref<engine::Camera> hudCam;
  float initialFov = 0.0f;
  float initialHudCamSize = 0.0f;
  int lastX = 0;
  int lastY = 0;
  // Overscan: 0 is none, negative shrinks the viewport.
  float scaleAdjust = 0.0f;
  float fovOffset = 0.0f;
  float extraFovOffset = 0.0f;
  engine::RoutineHandle fovTransitionRoutine;

  // Raises ViewportAspectChanged with the aspect, then records it.
  static void SetViewportAspect(float aspect);
  // The screen's aspect clamped to the range; gives out the centred rectangle (a copy of
  // `currentViewportRect` with a new size and place) that shows it at 1 + scaleAdjust, and the
  // height multiplier (16:9 over the aspect below 16:9, else 1). A screen without width or
  // height divides nothing: the rectangle and multiplier stay as they were and the current
  // aspect is answered.
  static float AutoScaleViewportShared(float scaleAdjust, engine::Rect currentViewportRect, engine::Rect& viewportRect,
                                       float& heightMult);
  // Writes the viewport, field of view and HUD size; returns the clamped aspect.
  float AutoScaleViewport();
  void SetOverscanViewport(float adjustment);
  // Moves the scene offset of the field of view there, at once or along `curve` over
  // `transitionTime` scaled seconds; stops a running transition first.
  void SetFovOffset(float offset, float transitionTime, const engine::Curve& curve);
  void SetExtraFovOffset(float value);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  // The first-frame step: the HUD camera and the starting field of view and HUD size.
  void TakeInitialValues();
  engine::Routine FovTransition(float offset, float transitionTime, engine::Curve curve);

  bool initialised_ = false;
};
