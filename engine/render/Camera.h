#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Mat4.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec3.h"

namespace engine {

class Renderer;
class RenderTarget;

enum class ClearMode { SolidColor, DepthOnly, Nothing };
enum class TransparencySortMode { Default, Perspective, Orthographic };

// A view of the world. It looks along its transform's forward (+z) with up along the
// transform's up. View space is right-handed with the camera looking down -z, and clip space
// runs -1..1 on every axis. Pixel sizes come from the target, or the screen without one,
// times the normalised viewport. Cameras render at the camera pass by ascending depth (ties in
// creation order) while active and enabled.
class Camera final : public Component {
 public:
  Camera();
  ~Camera() override;

  float depth = 0.0f;
  int layerMask = -1;  // bit n: layer n is drawn; -1 draws every layer
  ClearMode clearMode = ClearMode::SolidColor;
  Color clearColor = Color::Black();
  Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
  bool ortho = false;
  float orthoHalfHeight = 5.0f;
  float fov = 60.0f;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  Asset<RenderTarget> target;  // null: the screen
  TransparencySortMode transparencySortMode = TransparencySortMode::Default;

  // Width over height of the pixel rect until set; ResetAspect goes back to following it.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_.reset(); }
  bool HasExplicitAspect() const noexcept { return aspect_.has_value(); }

  // The viewport in pixels of the target (or screen).
  Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;
  int TargetWidth() const;
  int TargetHeight() const;

  // Every setting, the target and the explicit aspect of `other`.
  void CopySettings(const Camera& other);
  // Renders this camera now, outside the pass and whether enabled or not: the same notices
  // and afterRender as in the pass.
  void RenderOnce();
  int RenderCount() const noexcept { return renderCount_; }

  Mat4 ProjectionMatrix() const;
  Mat4 WorldToCameraMatrix() const;
  // The projection as the device takes it: depth 0 (near) to 1 (far) in clip space instead of
  // -1..1, and, when rendering into a texture, y flipped, since textures store rows from the
  // top on the device.
  Mat4 DeviceProjectionMatrix(bool renderIntoTexture) const;

  // (x, y) normalised in the viewport, z the distance along the view direction.
  Vec3 ViewportToWorld(Vec3 viewportPoint) const;
  Vec3 ViewportToWorld(float x, float y, float distance) const { return ViewportToWorld(Vec3(x, y, distance)); }
  Vec3 WorldToViewport(Vec3 worldPoint) const;
  // (x, y) in pixels of the target or screen.
  Vec3 ScreenToWorld(Vec3 screenPoint) const;
  Vec3 WorldToScreen(Vec3 worldPoint) const;
  // The ray from the near plane through the screen point (pixels; z ignored): along the view
  // direction for an orthographic camera, from the camera's position outwards otherwise.
  Ray ScreenRay(Vec3 screenPoint) const;

  // Whether the box meets the view volume (between the near and far planes). A camera whose
  // far plane is not beyond its near plane, or a perspective one without a field of view,
  // sees nothing.
  bool Sees(const engine::Bounds& box) const;
  // The renderer's layer is in the mask and its bounds meet the view.
  bool CanSee(const Renderer& renderer) const;

  // The first active and enabled camera tagged "MainCamera", in creation order; null without.
  static Camera* Main();
  // Active and enabled cameras in render order, into `buffer` (cleared first); returns the count.
  static int AllEnabled(std::vector<Camera*>& buffer);
  static int EnabledCount();

  // After each camera has rendered, at the end of its pass. Emptied when the engine starts.
  static inline Event<Camera&> afterRender;

  // One camera's pass: OnBeforeCull, OnBeforeRender, the image chain, OnAfterRender, then
  // afterRender. Engine code; the pass driver calls it.
  void RenderNow();

 private:
  std::optional<float> aspect_;
  int renderCount_ = 0;
};

}  // namespace engine
