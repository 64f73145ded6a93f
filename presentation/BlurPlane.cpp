/*
 * Keeps one shared list of the enabled planes, sorted by depth, and raises an event after each
 * join or leave. OnEnable inserts a plane and OnDisable takes it out, so index 0 is the closest.
 * OnCreate fetches the quad and its authored material, which the visibility and material setters
 * rely on.
 */
#include "presentation/BlurPlane.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"

namespace {

// The initializer runs during static initialisation, so the hook and the module are registered
// without a call from elsewhere.
const bool blurPlaneRegistered = [] {
  engine::Startup::Before(0, &BlurPlane::Init);
  engine::Engine::RegisterModule(engine::EngineModule{"BlurPlane", 1, nullptr, [] {
                                                        BlurPlane::Init();
                                                        BlurPlane::BlurPlanesChanged.Clear();
                                                      }});
  return true;
}();

// Planes authored on this layer belong on the default one.
constexpr int MovedLayer = 1;

}  // namespace

void BlurPlane::Init() { blurPlanes.clear(); }

BlurPlane* BlurPlane::GetBlurPlane(int index) {
  if (index < 0 || index >= BlurPlaneCount()) return nullptr;
  return blurPlanes[static_cast<size_t>(index)].Get();
}

float BlurPlane::PlaneZ() const { return Transform().Position().z; }

void BlurPlane::SetPlaneVisibility(bool visible) {
  if (engine::MeshDraw* quad = meshRenderer.Get()) quad->SetEnabled(visible);
}

void BlurPlane::SetPlaneMaterial(engine::Asset<engine::Material> material) {
  engine::MeshDraw* quad = meshRenderer.Get();
  if (quad == nullptr) return;
  quad->SetSharedMaterial(material ? std::move(material) : originalMaterial_);
}

void BlurPlane::OnCreate() {
  if (Object().Layer() == MovedLayer) Object().SetLayer(0);
  meshRenderer = engine::Ref<engine::MeshDraw>(Object().Get<engine::MeshDraw>());
  if (engine::MeshDraw* quad = meshRenderer.Get()) originalMaterial_ = quad->SharedMaterial();
}

void BlurPlane::OnEnable() {
  // A plane destroyed without leaving would otherwise hold its place.
  std::erase_if(blurPlanes, [](const engine::Ref<BlurPlane>& entry) { return !entry; });
  const float z = PlaneZ();
  // Finds the first strictly deeper plane: with depths 1, 3, 5 listed, a new 3 goes in before the
  // 5 and after the older 3. Entries can be dereferenced here because the absent ones were just
  // erased.
  const auto after = std::find_if(blurPlanes.begin(), blurPlanes.end(), [z](const engine::Ref<BlurPlane>& entry) {
    return entry.Get()->PlaneZ() > z;
  });
  blurPlanes.insert(after, engine::Ref<BlurPlane>(this));
  BlurPlanesChanged.Raise();
}

void BlurPlane::OnDisable() {
  std::erase_if(blurPlanes,
                [this](const engine::Ref<BlurPlane>& entry) { return !entry || entry.Get() == this; });
  // Raised after the erase, so listeners already see the list without this plane.
  BlurPlanesChanged.Raise();
}

REFLECT_TYPE(BlurPlane, engine::Component) {
  REFLECT_FIELD_NOSAVE(meshRenderer);
}
