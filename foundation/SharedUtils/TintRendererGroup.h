#pragma once

#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/PropertyBlock.h"

namespace engine {
class MeshDraw;
class ParticleEmitter;
class SceneObject;
class SpriteDraw;
}  // namespace engine

namespace Tolvane::SharedUtils {

// One tint for every sprite renderer, vertex-coloured component, particle system and mesh
// renderer (those whose material has "_TintColor") below the object, except the subtrees of
// nested tint groups. The targets are collected and tinted when the group is enabled; then it
// disables itself, so it does no per-frame work: later tints arrive through SetColor, applied
// only on a real change.
class TintRendererGroup : public engine::Component {
 public:
  engine::Color color = engine::Color::White();
  engine::Color oldColor = engine::Color::White();
  std::vector<engine::Ref<engine::SpriteDraw>> sprites;
  // Components implementing IVertexColor.
  std::vector<engine::Ref<engine::Component>> others;
  std::vector<engine::Ref<engine::ParticleEmitter>> particles;
  std::vector<engine::Ref<engine::MeshDraw>> meshRenderers;
  // Made only when there are mesh renderers.
  std::optional<engine::PropertyBlock> block;

  static int TintColorProp();

  engine::Color Color() const noexcept { return color; }
  void SetColor(engine::Color value);
  void UpdateTint();

 protected:
  void OnEnable() override;

 private:
  void Collect(engine::SceneObject& object, bool isRoot);
};

}  // namespace Tolvane::SharedUtils
