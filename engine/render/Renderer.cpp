/*
 * Keeps a renderer's material slots next to marks saying which slots hold its own copy, and works
 * out its world box and whether a camera sees it. Setting a slot clears its mark, while asking for
 * an own copy puts the copy into the slot itself, so SharedMaterial() returns that copy from then
 * on. The camera test reads the same shared render state the constructor registers in.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mat4.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderState.h"

namespace engine {

Renderer::Renderer() { render_detail::State().renderers.emplace_back(this); }

// The registry entry reads absent once this is gone; the camera pass sweeps it out.
Renderer::~Renderer() = default;

Asset<Material> Renderer::SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(Asset<Material> material) {
  // The marks must match the slot count before own_[0] is written below.
  own_.resize(materials_.size(), false);
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    own_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    own_[0] = false;
  }
}

Asset<Material> Renderer::OwnMaterial() {
  if (materials_.empty() || !materials_[0]) {
    Log::Warning("Renderer: no material to make an own copy of", this);
    return nullptr;
  }
  own_.resize(materials_.size(), false);
  if (!own_[0]) {
    materials_[0] = Material::Copy(*materials_[0], materials_[0]->name + " (Instance)");
    own_[0] = true;
  }
  return materials_[0];
}

// The sign is tested before the cast, as a negative index would turn into a huge size_t.
bool Renderer::HasOwnMaterial(int index) const {
  return index >= 0 && size_t(index) < own_.size() && own_[size_t(index)];
}

void Renderer::SetSharedMaterials(std::vector<Asset<Material>> materials) {
  materials_ = std::move(materials);
  own_.assign(materials_.size(), false);
}

std::vector<Asset<Material>> Renderer::OwnMaterials() {
  // A copy carries the materials without the ownership marks: its copies are made anew.
  own_.resize(materials_.size(), false);
  for (size_t i = 0; i < materials_.size(); ++i) {
    // Empty slots stay null and unmarked, without the warning OwnMaterial() gives.
    if (!own_[i] && materials_[i]) {
      materials_[i] = Material::Copy(*materials_[i], materials_[i]->name + " (Instance)");
      own_[i] = true;
    }
  }
  return materials_;
}

engine::Bounds Renderer::Bounds() const {
  const engine::Bounds local = LocalBounds();
  const Mat4 toWorld = Transform().LocalToWorldMatrix();
  const Vec3 lo = local.Min(), hi = local.Max();
  engine::Bounds out;
  // The bits of i pick the corner: 5 (binary 101) takes hi.x, lo.y, hi.z. All eight are needed,
  // since a rotation can make any of them the outermost.
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const Vec3 world = toWorld.MultiplyPoint3x4(corner);
    // The first corner seeds the box; growing a default one would pull in the world origin.
    if (i == 0) {
      out = engine::Bounds(world, Vec3());
    } else {
      out.Encapsulate(world);
    }
  }
  return out;
}

bool Renderer::IsSeen() const {
  if (!IsActiveAndEnabled()) return false;
  for (const Ref<Camera>& ref : render_detail::State().cameras) {
    const Camera* camera = ref.Get();
    if (camera != nullptr && camera->IsActiveAndEnabled() && camera->CanSee(*this)) return true;
  }
  return false;
}

}  // namespace engine
