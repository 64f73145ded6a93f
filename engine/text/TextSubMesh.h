#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class FontAsset;
class TextLabel;
class TextSubMesh;

// What a sub-mesh registers with: the first component implementing it on the sub-mesh's own
// object or its ancestors (a clip rectangle that must reach every part of a label).
class ITextSubMeshHost {
 public:
  virtual ~ITextSubMeshHost() = default;
  virtual void AddSubMesh(TextSubMesh& part) = 0;
  virtual void RemoveSubMesh(TextSubMesh& part) = 0;
};

// The part of a text label drawn with one fallback font: a renderer on a child object of the
// label, made by the label. It registers with its host when created and unregisters when
// destroyed, so the host can set overrides (a "_ClipRect") on every part.
class TextSubMesh final : public Renderer {
 public:
  Ref<TextLabel> label;
  Asset<FontAsset> font;

  // Indices into the label's characters that this part draws.
  const std::vector<int>& Characters() const noexcept { return characters_; }
  void SetCharacters(std::vector<int> characters) { characters_ = std::move(characters); }
  ITextSubMeshHost* Host() const;

  void OnCreate() override;
  void OnDestroy() override;
  engine::Bounds LocalBounds() const override;
  // Glyph boxes of its characters in the label's colour.
  void Composite(CompositeCanvas& canvas) const override;

 private:
  std::vector<int> characters_;
  Ref<Component> host_;
};

}  // namespace engine
