/*
 * Turns a camera's settings and transform into matrices, point conversions and visibility tests,
 * and runs a camera's render pass. Cameras register themselves in the shared render state, from
 * which Main and AllEnabled pick. The screen conversions go through the viewport ones by way of
 * PixelRect. RenderNow makes the target active, sends the notices, lets the compositor draw, runs
 * the image chain, then restores the active target and raises afterRender. Component code runs in
 * between and may destroy the camera, so its survival is tested along the way.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Compositor.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Runs a notice on every active and enabled component of the object, each guarded, over a
// snapshot so that a notice adding or removing components does no harm.
template <class Call>
void Notify(SceneObject& object, Call call) {
  std::vector<Ref<Component>> snapshot;
  for (const auto& c : object.Components()) snapshot.emplace_back(c.get());
  for (const Ref<Component>& ref : snapshot) {
    Component* c = ref.Get();
    // Tested at its turn, since an earlier notice in the same round may have destroyed or disabled
    // this component.
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    Runtime::Get().Guarded(c, [&] { call(*c); });
  }
}

}  // namespace

// The list holds refs, not ownership: a destroyed camera leaves an empty ref behind, which Main
// skips and AllEnabled erases.
Camera::Camera() { render_detail::State().cameras.emplace_back(this); }
Camera::~Camera() = default;

int Camera::TargetWidth() const { return target ? target->Width() : render_detail::State().screenWidth; }
int Camera::TargetHeight() const { return target ? target->Height() : render_detail::State().screenHeight; }

Rect Camera::PixelRect() const {
  const float w = float(TargetWidth());
  const float h = float(TargetHeight());
  // Both edges are clamped rather than the size, so a viewport hanging over the side keeps just
  // its visible part: x -0.25 with width 0.5 on 800 pixels gives 0 to 200.
  const float x0 = Math::Clamp01(viewport.x), x1 = Math::Clamp01(viewport.x + viewport.width);
  const float y0 = Math::Clamp01(viewport.y), y1 = Math::Clamp01(viewport.y + viewport.height);
  return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::PixelWidth() const { return int(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return int(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
  if (aspect_) return *aspect_;
  const Rect r = PixelRect();
  // A rect without height gives 1, so the projection has no division by zero here.
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::CopySettings(const Camera& other) {
  depth = other.depth;
  layerMask = other.layerMask;
  clearMode = other.clearMode;
  clearColor = other.clearColor;
  viewport = other.viewport;
  ortho = other.ortho;
  orthoHalfHeight = other.orthoHalfHeight;
  fov = other.fov;
  nearPlane = other.nearPlane;
  farPlane = other.farPlane;
  target = other.target;
  transparencySortMode = other.transparencySortMode;
  aspect_ = other.aspect_;
}

Mat4 Camera::ProjectionMatrix() const {
  Mat4 p;
  const float n = nearPlane, f = farPlane;
  const float aspect = Aspect();
  if (ortho) {
    const float hh = orthoHalfHeight, hw = orthoHalfHeight * aspect;
    p(0, 0) = 1.0f / hw;
    p(1, 1) = 1.0f / hh;
    p(2, 2) = -2.0f / (f - n);
    p(2, 3) = -(f + n) / (f - n);
    p(3, 3) = 1.0f;
  } else {
    // Half the view's height at distance 1: fov 60 gives tan 30° = 0.577, so p(1, 1) is 1.732. The
    // -1 in row 3 makes w the distance ahead, and the divide by w then takes the near plane to -1
    // and the far plane to 1.
    const float t = std::tan(fov * 0.5f * Math::Deg2Rad);
    p(0, 0) = 1.0f / (t * aspect);
    p(1, 1) = 1.0f / t;
    p(2, 2) = -(f + n) / (f - n);
    p(2, 3) = -2.0f * f * n / (f - n);
    p(3, 2) = -1.0f;
  }
  return p;
}

Mat4 Camera::WorldToCameraMatrix() const {
  // Unit scale keeps a scaled object from stretching the view. The z flip below turns the
  // transform's +z forward into view space's -z: a point 5 ahead ends at z -5.
  const Mat4 cameraToWorld = Mat4::TRS(Transform().Position(), Transform().Rotation(), Vec3::One());
  return Mat4::Scale(Vec3(1.0f, 1.0f, -1.0f)) * cameraToWorld.Inverse();
}

Vec3 Camera::ViewportToWorld(Vec3 vp) const {
  const float aspect = Aspect();
  float halfH = orthoHalfHeight;
  // A perspective view widens with distance, so the half height is taken at depth vp.z; an
  // orthographic one keeps it. With half height 5 and aspect 2, viewport (1, 0.5) is 10 to the
  // right of the axis and level with it.
  if (!ortho) halfH = vp.z * std::tan(fov * 0.5f * Math::Deg2Rad);
  const Vec3 local((2.0f * vp.x - 1.0f) * halfH * aspect, (2.0f * vp.y - 1.0f) * halfH, vp.z);
  return Mat4::TRS(Transform().Position(), Transform().Rotation(), Vec3::One()).MultiplyPoint3x4(local);
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
  const Vec3 local =
      Mat4::TRS(Transform().Position(), Transform().Rotation(), Vec3::One()).Inverse().MultiplyPoint3x4(world);
  const float aspect = Aspect();
  float halfH = orthoHalfHeight;
  if (!ortho) {
    halfH = local.z * std::tan(fov * 0.5f * Math::Deg2Rad);
    // A point in the camera's own plane has no projection; it reports the viewport's centre
    // instead of dividing by zero.
    if (halfH == 0.0f) return {0.5f, 0.5f, local.z};
  }
  return {(local.x / (halfH * aspect) + 1.0f) * 0.5f, (local.y / halfH + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::ScreenToWorld(Vec3 s) const {
  const Rect r = PixelRect();
  // Undoes the viewport's offset and size: with a rect from x 400, 400 wide, pixel 600 becomes
  // 0.5. A rect of no size gives 0.
  const float vx = r.width != 0.0f ? (s.x - r.x) / r.width : 0.0f;
  const float vy = r.height != 0.0f ? (s.y - r.y) / r.height : 0.0f;
  return ViewportToWorld(Vec3(vx, vy, s.z));
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Vec3 vp = WorldToViewport(world);
  const Rect r = PixelRect();
  return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Mat4 Camera::DeviceProjectionMatrix(bool renderIntoTexture) const {
  const Mat4 p = ProjectionMatrix();
  Mat4 out = p;
  for (int c = 0; c < 4; ++c) {
    // Reads from p, not out, so the order of the row changes does not matter.
    if (renderIntoTexture) out(1, c) = -p(1, c);
    out(2, c) = 0.5f * p(2, c) + 0.5f * p(3, c);  // z' = (z + w) / 2
  }
  return out;
}

Ray Camera::ScreenRay(Vec3 screenPoint) const {
  const Vec3 onNear = ScreenToWorld(Vec3(screenPoint.x, screenPoint.y, nearPlane));
  if (ortho) return Ray(onNear, Transform().Forward());
  return Ray(onNear, onNear - Transform().Position());
}

bool Camera::Sees(const engine::Bounds& box) const {
  // An empty depth range (near at or past far) sees nothing; its projection would divide by zero.
  if (!(farPlane > nearPlane) || (!ortho && !(fov > 0.0f))) return false;
  const Mat4 m = ProjectionMatrix() * WorldToCameraMatrix();
  const Vec4 r0 = m.Row(0), r1 = m.Row(1), r2 = m.Row(2), r3 = m.Row(3);
  // A point is inside when -w <= x, y, z <= w; each inequality, written with the matrix rows, is a
  // world-space plane whose positive side is inside. The planes come in the order left, right,
  // bottom, top, near, far.
  const Vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  const Vec3 lo = box.Min(), hi = box.Max();
  for (const Vec4& p : planes) {
    // The corner furthest along the plane normal: if even it is outside, the box is.
    const Vec3 far(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
    // The planes are not normalised, so the tolerance grows with the normal's length. It lets a
    // box that just touches a plane count as seen. The test is conservative: a box outside the
    // volume but not wholly behind a single plane still passes.
    const float scale = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < -1e-5f * std::max(scale, 1.0f)) return false;
  }
  return true;
}

bool Camera::CanSee(const Renderer& renderer) const {
  const int layer = renderer.Object().Layer();
  // Layer 5 tests bit 32. The unsigned casts keep the shift for layer 31 well defined, and layers
  // must stay within 0 to 31.
  if ((uint32_t(layerMask) & (1u << uint32_t(layer))) == 0) return false;
  return Sees(renderer.Bounds());
}

Camera* Camera::Main() {
  for (const Ref<Camera>& ref : render_detail::State().cameras) {
    Camera* c = ref.Get();
    if (c != nullptr && c->IsActiveAndEnabled() && c->Object().tag == "MainCamera") return c;
  }
  return nullptr;
}

int Camera::AllEnabled(std::vector<Camera*>& buffer) {
  buffer.clear();
  auto& cameras = render_detail::State().cameras;
  // Dropping dead refs first lets the loop below dereference without a test. It changes the shared
  // list, so do not call this while iterating over it.
  std::erase_if(cameras, [](const Ref<Camera>& r) { return !r; });
  for (const Ref<Camera>& ref : cameras) {
    if (ref->IsActiveAndEnabled()) buffer.push_back(ref.Get());
  }
  std::stable_sort(buffer.begin(), buffer.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return int(buffer.size());
}

int Camera::EnabledCount() {
  std::vector<Camera*> buffer;
  return AllEnabled(buffer);
}

void Camera::RenderOnce() { RenderNow(); }

void Camera::RenderNow() {
  // A notice may destroy this camera; after each stage self tells whether members may still be
  // touched.
  Ref<Camera> self(this);
  Ref<RenderTarget> previousActive(RenderTarget::Active());
  if (target && !target->IsCreated()) target->Create();
  RenderTarget::SetActive(target.Get());
  ++renderCount_;

  Notify(Object(), [](Component& c) { c.OnBeforeCull(); });
  if (!self) return;
  Notify(Object(), [](Component& c) { c.OnBeforeRender(); });
  if (!self) return;
  if (Compositor::Enabled()) Compositor::DrawCamera(*this);

  // The image chain: each component gets the image so far and a place for its output. One
  // that leaves its output untouched passes the image on unchanged.
  std::vector<Ref<Component>> chain;
  for (const auto& c : Object().Components()) {
    // The transform and the camera itself sit among the components but are not image effects.
    if (c.get() == &Object().Transform() || c.get() == this) continue;
    if (c->IsActiveAndEnabled()) chain.emplace_back(c.get());
  }
  if (!chain.empty()) {
    const int w = std::max(1, PixelWidth()), h = std::max(1, PixelHeight());
    std::shared_ptr<RenderTarget> source = RenderTarget::Borrow(w, h, 24);
    for (size_t i = 0; i < chain.size(); ++i) {
      const bool last = i + 1 == chain.size();
      std::shared_ptr<RenderTarget> temp = last ? nullptr : RenderTarget::Borrow(w, h, 0);
      RenderTarget* destination = last ? target.Get() : temp.get();
      // The blit count is how the chain learns whether the component wrote its output, so an
      // effect must write through Blit to be noticed. For the screen, which has no target object,
      // the render state keeps the count.
      const int before = destination != nullptr ? destination->BlitCount() : render_detail::State().screenBlits;
      Component* c = chain[i].Get();
      if (c != nullptr && c->IsActiveAndEnabled()) {
        Runtime::Get().Guarded(c, [&] { c->OnImagePass(source.get(), destination); });
      }
      const int after = destination != nullptr ? destination->BlitCount() : render_detail::State().screenBlits;
      // The output becomes the next input and the old input goes back to the pool. With A, B and C
      // where B writes nothing, A's output stays the source, B's buffer is returned and C reads
      // A's image.
      if (after != before) {
        if (!last) {
          RenderTarget::GiveBack(source);
          source = temp;
        }
      } else if (last) {
        // The last component wrote nothing, yet the image so far must still reach the target.
        RenderTarget::Blit(source.get(), destination);
      } else {
        RenderTarget::GiveBack(temp);
      }
    }
    RenderTarget::GiveBack(source);
  }
  if (!self) return;

  Notify(Object(), [](Component& c) { c.OnAfterRender(); });
  // Restored before the event, so its handlers find the target that was active before this pass.
  RenderTarget::SetActive(previousActive.Get());
  if (!self) return;
  afterRender.Raise(*this);
}

}  // namespace engine
