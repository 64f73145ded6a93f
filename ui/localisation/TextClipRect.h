#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/Renderer.h"

// Clips a text label and its sub-mesh parts to a rectangle: after each frame's work it writes
// the rectangle, in the label's local space, into "_ClipRect" of every renderer's overrides.
// The rectangle spans origin + min to origin + max, where the origin is `relativeTo`'s world
// position, or the label's own when `relativeTo` is empty (the rectangle then moves with it).
class TextClipRect : public engine::Component {
 public:
  static constexpr std::string_view ClipRectProperty = "_ClipRect";

  engine::Ref<engine::Transform> relativeTo;
  engine::Vec2 min;
  engine::Vec2 max;
  engine::Ref<engine::Renderer> renderer;
  std::vector<engine::Ref<engine::Renderer>> subMeshes;

  // Sub-mesh parts of the label register with the clip rectangle on themselves or their
  // nearest ancestor when they are made, and leave it when they are destroyed.
  void AddSubMesh(engine::Renderer& part);
  void RemoveSubMesh(engine::Renderer& part);

  void OnEnable() override;
  void OnLateFrame() override;

 private:
  void Apply(engine::Renderer& target, engine::Vec4 rect);

  std::optional<engine::PropertyBlock> block_;
};
