#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshDraw;
}  // namespace engine

// A flat quad at some depth: what lies behind the closest enabled plane is drawn blurred.
class BlurPlane : public engine::Component {
 public:
  // Enabled planes by increasing depth (z); planes of equal depth in the order they came.
  static inline std::vector<engine::Ref<BlurPlane>> blurPlanes;
  // After a plane joined or left the list.
  static inline engine::Event<> BlurPlanesChanged;

  // Start-up hook before the first scene: a new, empty list.
  static void Init();
  static int BlurPlaneCount() { return static_cast<int>(blurPlanes.size()); }
  // Null outside 0..BlurPlaneCount()-1 and for a plane destroyed while listed.
  static BlurPlane* GetBlurPlane(int index);
  static BlurPlane* ClosestBlurPlane() { return GetBlurPlane(0); }

  engine::Ref<engine::MeshDraw> meshRenderer;

  // The quad's material as authored.
  const engine::Asset<engine::Material>& OriginalMaterial() const noexcept { return originalMaterial_; }
  float PlaneZ() const;
  void SetPlaneVisibility(bool visible);
  // Null puts the authored material back.
  void SetPlaneMaterial(engine::Asset<engine::Material> material);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Asset<engine::Material> originalMaterial_;
};
