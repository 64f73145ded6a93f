#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/render/PropertyBlock.h"

namespace engine {

class CompositeCanvas;
class Material;

// The base of everything drawn. Materials are shared (Asset handles) unless the renderer
// asked for its own copy: OwnMaterial() copies the shared material the first time and keeps
// returning that copy; SharedMaterial() never copies. Overrides in a property block apply
// to this renderer only and leave the material untouched.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  // Slot 0; null when there is none.
  Asset<Material> SharedMaterial() const;
  // Replaces slot 0 (adding it when the list is empty); the slot counts as shared again.
  void SetSharedMaterial(Asset<Material> material);
  // The renderer's own copy of slot 0, made on first access and named "<name> (Instance)".
  // Null, with a warning, when there is no material to copy.
  Asset<Material> OwnMaterial();
  bool HasOwnMaterial(int index = 0) const;

  const std::vector<Asset<Material>>& SharedMaterials() const noexcept { return materials_; }
  void SetSharedMaterials(std::vector<Asset<Material>> materials);
  // Own copies of every slot.
  std::vector<Asset<Material>> OwnMaterials();

  std::string sortLayer = "Default";
  int sortOrder = 0;

  // World-space box: the local bounds through the transform.
  virtual engine::Bounds Bounds() const;
  // Local box around the object's origin; a point at the origin by default.
  virtual engine::Bounds LocalBounds() const { return {}; }
  // Draws into the software compositor's canvas; the base draws nothing.
  virtual void Composite(CompositeCanvas&) const {}

  // Active and enabled, and some enabled camera has this object's layer in its mask and a
  // view that meets the bounds. Computed on each call.
  bool IsSeen() const;
  // The state last reported through OnSeenChanged at the camera pass.
  bool LastSeen() const noexcept { return lastSeen_; }
  void SetLastSeen(bool seen) noexcept { lastSeen_ = seen; }

  // Copies the overrides out: change the copy and set it back.
  void GetOverrides(PropertyBlock& out) const { out = overrides_; }
  void SetOverrides(const PropertyBlock& block) { overrides_ = block; }
  bool HasOverrides() const noexcept { return !overrides_.IsEmpty(); }

 private:
  REFLECT_FRIEND;
  std::vector<Asset<Material>> materials_;
  std::vector<bool> own_;  // per slot: the material is this renderer's own copy
  PropertyBlock overrides_;
  bool lastSeen_ = false;
};

}  // namespace engine
