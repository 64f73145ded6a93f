/*
 * Replaces the live picture of the main camera with a still one on a quad, which can be blurred.
 * Freeze renders the main camera once into a texture, switches it off and shows the texture;
 * SetBlurT redraws the blurred version from that capture. Unfreeze switches the camera back on and
 * starts a countdown, and OnFrame hides the quad and frees the textures when it runs down. A
 * shared flag is raised during the capture, and a listener passes it on to the sprite toolkit.
 */
#include "presentation/DisplayFrozenCamera.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "foundation/SpriteAnimation/SpriteGlobalEvents.h"
#include "presentation/CameraRenderScaled.h"
#include "presentation/FastNoise.h"

namespace {

const int mainTexId = engine::Shader::PropertyId("_MainTex");
const int sizeId = engine::Shader::PropertyId("_Size");

// Answers the toolkit camera's question for the frozen display.
class FrozenCameraListener final : public SpriteGlobalEvents::IListener {
 public:
  void ColliderUpdated(engine::SceneObject&) override {}
  void TilemapChunkCreated(engine::SceneObject&) override {}
  bool IsFrozenCameraRendering() override { return DisplayFrozenCamera::IsRendering(); }
};

FrozenCameraListener g_listener;

// The constant exists for its initializer, which registers the module during static
// initialization; the listener itself is added only when the module's callback runs.
const bool displayFrozenCameraRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{
      "DisplayFrozenCamera", 121, [] { SpriteGlobalEvents::AddListener(&g_listener); }, nullptr});
  return true;
}();

}  // namespace

void DisplayFrozenCamera::OnCreate() {
  renderer = engine::Ref<engine::MeshDraw>(Object().Get<engine::MeshDraw>());
  // UpdateBlur writes the spacing into the material, so it works on a copy and leaves the shared
  // asset unchanged.
  if (blurMaterial) activeBlurMat = engine::Material::Copy(*blurMaterial, blurMaterial->name + " (Clone)");
  if (activeBlurMat) UpdateBlur();
}

void DisplayFrozenCamera::OnDestroy() {
  activeBlurMat.reset();
  ReleaseTextures();
}

void DisplayFrozenCamera::Freeze() {
  engine::Camera* main = engine::Camera::Main();
  if (!renderer || main == nullptr) return;
  // Cancels a countdown left by an earlier Unfreeze, which would otherwise hide the quad and
  // release the new capture a few frames later.
  unfreezeQueueFrames = -1;

  engine::Camera* display = displayCamera.Get();
  if (display == nullptr) {
    engine::Log::Error("DisplayFrozenCamera has no display camera to freeze into", this);
    return;
  }
  const float pixelHeight = static_cast<float>(display->PixelHeight());
  // Scales the quad to the orthographic view: a half height of 5 at 1920x1080 gives a height of 10
  // and a width of about 17.8. A display without pixels would mean a division by zero, so the old
  // scale is kept.
  if (pixelHeight > 0.0f) {
    const float aspect = static_cast<float>(display->PixelWidth()) / pixelHeight;
    const float height = 2.0f * display->orthoHalfHeight;
    engine::Transform& transform = Object().Transform();
    transform.SetLocalScale({height * aspect, height, transform.LocalScale().z});
  }

  int width = main->PixelWidth();
  int height = main->PixelHeight();
  // Each axis is overridden on its own; 0 means no override and keeps the camera's size.
  if (CameraRenderScaled::Resolution_Width() != 0) width = CameraRenderScaled::Resolution_Width();
  if (CameraRenderScaled::Resolution_Height() != 0) height = CameraRenderScaled::Resolution_Height();
  EnsureTexture(baseTexture, width, height);
  // Made only when there is a blur material; UpdateBlur takes a missing texture to mean that the
  // sharp capture is shown.
  if (blurMaterial) EnsureTexture(blurredTexture, width, height);

  // The capture borrows the camera's target, and the old one is put back afterwards so that the
  // camera draws where it did before once it is unfrozen.
  const engine::Asset<engine::RenderTarget> previousTarget = main->target;
  main->SetEnabled(true);
  main->target = baseTexture;
  {
    // Lowered again however the render ends.
    struct Raised {
      Raised() { isRendering_ = true; }
      ~Raised() { isRendering_ = false; }
    } raised;
    main->RenderOnce();
  }
  main->target = previousTarget;
  main->SetEnabled(false);

  // Remembers which camera was switched off, so Unfreeze need not rely on the main camera still
  // being the same one.
  frozenCamera = engine::Ref<engine::Camera>(main);
  renderer->SetEnabled(true);
  // The sharp capture goes up first; a later change through SetBlurT can swap in the blurred one.
  Show(baseTexture);
}

void DisplayFrozenCamera::Unfreeze() {
  engine::Camera* frozen = frozenCamera.Get();
  // Nothing is frozen, so a repeated call neither touches a camera nor restarts the countdown.
  if (frozen == nullptr) return;
  if (FastNoise* noise = fixNoise.Get()) noise->SetForceRender(true);
  frozen->SetEnabled(true);
  frozenCamera.Reset();
  // The still picture stays up for these frames while the camera is already rendering again.
  unfreezeQueueFrames = UnfreezeFrames;
}

void DisplayFrozenCamera::SetBlurT(float value) {
  // Written as a negated comparison so that NaN is turned away as well, since it fails every
  // comparison.
  if (!(std::fabs(value - lastBlurT) > engine::Math::Epsilon)) return;
  lastBlurT = value;
  UpdateBlur();
}

void DisplayFrozenCamera::OnFrame() {
  if (unfreezeQueueFrames < 0) return;
  // From a count of 2, the first frame leaves 1 and returns, and the second hides the quad and
  // frees the textures. The third finds nothing left to free and leaves -1, the idle value.
  const int before = unfreezeQueueFrames--;
  if (before > 1) return;
  if (engine::MeshDraw* quad = renderer.Get()) quad->SetEnabled(false);
  ReleaseTextures();
}

void DisplayFrozenCamera::UpdateBlur() {
  if (!renderer) {
    engine::Log::Warning("Attempting to update blur with no renderer. Will try to find it now...", this);
    renderer = engine::Ref<engine::MeshDraw>(Object().Get<engine::MeshDraw>());
    if (!renderer) {
      engine::Log::Error("No MeshRenderer found to show the frozen picture on", this);
      return;
    }
  }
  // While the quad is hidden the blur value is only stored.
  if (!renderer->Enabled()) return;
  const float k = blurSpacingCurve.Evaluate(lastBlurT);
  // Without a blur material there is nothing to blur with: the capture shows as it is.
  if (!(k > engine::Math::Epsilon) || !activeBlurMat || !blurredTexture || !baseTexture) {
    Show(baseTexture);
    return;
  }
  // The curve shapes the blur value and the maximum scales it: a curve result of 0.5 with a
  // maximum of 4 gives a spacing of 2.
  activeBlurMat->SetFloat(sizeId, k * blurSpacingMax);
  const int w = blurredTexture->Width();
  const int h = blurredTexture->Height();
  // Two scratch targets are needed because each pass reads the result of the one before and must
  // not write to the texture it reads.
  std::shared_ptr<engine::RenderTarget> a = engine::RenderTarget::Borrow(w, h, 0, blurredTexture->Format());
  std::shared_ptr<engine::RenderTarget> b = engine::RenderTarget::Borrow(w, h, 0, blurredTexture->Format());
  if (!a || !b) {
    engine::RenderTarget::GiveBack(a);
    engine::RenderTarget::GiveBack(b);
    Show(baseTexture);
    return;
  }
  engine::Material& material = *activeBlurMat;
  // The chain runs capture, a, b, a, b, blurred texture. The capture is only read, so each new
  // blur value starts from the sharp picture and blur does not build up.
  engine::RenderTarget::Blit(baseTexture.get(), a.get(), material, 0);
  engine::RenderTarget::Blit(a.get(), b.get(), material, 1);
  engine::RenderTarget::Blit(b.get(), a.get(), material, 2);
  engine::RenderTarget::Blit(a.get(), b.get(), material, 3);
  engine::RenderTarget::Blit(b.get(), blurredTexture.get(), material, 4);
  engine::RenderTarget::GiveBack(a);
  engine::RenderTarget::GiveBack(b);
  Show(blurredTexture);
}

void DisplayFrozenCamera::Show(const std::shared_ptr<engine::RenderTarget>& texture) {
  engine::MeshDraw* quad = renderer.Get();
  if (quad == nullptr) return;
  engine::Asset<engine::Material> material = quad->OwnMaterial();
  if (material) material->SetTexture(mainTexId, texture);
}

// Keeps a texture of the right size for the next capture and replaces one of another size.
void DisplayFrozenCamera::EnsureTexture(std::shared_ptr<engine::RenderTarget>& texture, int width, int height) {
  if (texture && (texture->Width() != width || texture->Height() != height)) {
    texture->Release();
    texture.reset();
  }
  if (!texture) {
    texture = engine::RenderTarget::Make(width, height, 24, engine::TextureFormat::ARGB32,
                                         "DisplayFrozenCamera" + std::to_string(InstanceId()));
  }
}

void DisplayFrozenCamera::ReleaseTextures() {
  // Loops over pointers to the members, so that the reset clears the members themselves and the
  // next Freeze makes new textures.
  for (std::shared_ptr<engine::RenderTarget>* texture : {&baseTexture, &blurredTexture}) {
    if (*texture) (*texture)->Release();
    texture->reset();
  }
}

REFLECT_TYPE(DisplayFrozenCamera, engine::Component) {
  REFLECT_FIELD(displayCamera);
  REFLECT_FIELD(fixNoise);
  REFLECT_FIELD(blurMaterial);
  REFLECT_FIELD(blurSpacingMax);
  REFLECT_FIELD(blurSpacingCurve);
  REFLECT_FIELD_NOSAVE(frozenCamera);
  REFLECT_FIELD_NOSAVE(renderer);
  REFLECT_FIELD_NOSAVE(lastBlurT);
  REFLECT_FIELD_NOSAVE(unfreezeQueueFrames);
  REFLECT_PROPERTY(BlurT, BlurT, SetBlurT);
}
