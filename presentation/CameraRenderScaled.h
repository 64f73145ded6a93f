#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/SharedUtils/ScreenRes.h"

namespace engine {
class Camera;
class RenderTarget;
class Scene;
}  // namespace engine
class CameraRenderScaledApply;

// Lets its camera render into a texture of the fixed `Resolution`, which `applyTo`'s camera
// copies to the screen. Without a resolution, or while anything asks for full resolution, the
// camera renders straight to the screen.
class CameraRenderScaled : public engine::Component {
 public:
  // (0, 0): no scaling.
  static inline Tolvane::SharedUtils::ScreenRes Resolution;
  static inline bool forceFullResolutionV2 = false;
  // The components asking for full resolution; absent entries are dropped at scene changes.
  static inline std::vector<engine::Ref<engine::Component>> fullResotionSources;

  static int Resolution_Width() { return Resolution.Width; }
  static int Resolution_Height() { return Resolution.Height; }
  static void Clear() { Resolution = {}; }
  // A missing source is ignored; each source counts once.
  static void AddForceFullResolution(engine::Component* source);
  static void RemoveForceFullResolution(engine::Component* source);

  engine::Ref<CameraRenderScaledApply> applyTo;
  std::shared_ptr<engine::RenderTarget> renderTex;
  engine::Ref<engine::Camera> camera;

  // Set while the active scene is one of the non-gameplay scenes.
  bool ForceFullResolution() const noexcept { return forceFullResolution_; }
  void ForceFullResolution(bool value) noexcept { forceFullResolution_ = value; }

  void OnCreate() override;
  void OnDestroy() override;
  void OnBeforeCull() override;

 private:
  void ActiveSceneChanged(engine::Scene* scene);
  // The camera renders to the screen again and the texture goes.
  void ClearRenderTexture();

  bool forceFullResolution_ = false;
  std::optional<engine::Event<engine::Scene*, engine::Scene*>::Token> sceneToken_;
};
