/*
 * Shares a label's characters out among fonts: visible ones that the main font lacks go to child
 * renderers, one for each fallback font. In the late frame step the label compares rebuild counts
 * and, after a change, sorts those characters into index lists and hands them to the parts. A part
 * holds only indices and reads glyph positions from its label's layout whenever it is measured or
 * drawn. It also registers with a host found on its own object or above.
 */
#include "engine/text/TextSubMesh.h"

#include <algorithm>
#include <map>

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Compositor.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextDraw.h"
#include "engine/text/TextLabel.h"

namespace engine {

// Null when no host was found, since dynamic_cast passes null through; callers must check.
ITextSubMeshHost* TextSubMesh::Host() const { return dynamic_cast<ITextSubMeshHost*>(host_.Get()); }

void TextSubMesh::OnCreate() {
  // Self first, then the nearest ancestor; the interface is looked for among components.
  for (const SceneObject* at = &Object(); at != nullptr;) {
    for (const auto& c : at->Components()) {
      if (dynamic_cast<ITextSubMeshHost*>(c.get()) != nullptr) {
        host_ = Ref<Component>(c.get());
        Host()->AddSubMesh(*this);
        return;
      }
    }
    const engine::Transform* parent = at->Transform().Parent();
    at = parent != nullptr ? &parent->Object() : nullptr;
  }
}

void TextSubMesh::OnDestroy() {
  // Unregistering comes before the reset because Host() reads host_.
  if (ITextSubMeshHost* host = Host()) host->RemoveSubMesh(*this);
  host_.Reset();
}

engine::Bounds TextSubMesh::LocalBounds() const {
  const TextLabel* owner = label.Get();
  if (owner == nullptr || characters_.empty()) return {};
  const auto& all = owner->TextInfo().characters;
  bool first = true;
  engine::Bounds box;
  for (int i : characters_) {
    // The layout may have become shorter since the list was set; index 7 in a layout of 5
    // characters is skipped.
    if (i < 0 || size_t(i) >= all.size()) continue;
    const engine::Bounds glyph = engine::Bounds::FromMinMax(Vec3(all[size_t(i)].bottomLeft.x, all[size_t(i)].bottomLeft.y, 0),
                                                            Vec3(all[size_t(i)].topRight.x, all[size_t(i)].topRight.y, 0));
    if (first) {
      box = glyph;
      first = false;
    } else {
      box.Encapsulate(glyph);
    }
  }
  return box;
}

void TextSubMesh::Composite(CompositeCanvas& canvas) const {
  const TextLabel* owner = label.Get();
  if (owner == nullptr || characters_.empty()) return;
  const TextLayoutResult& layout = owner->TextInfo();
  // The mask lets the filter below answer by index instead of searching the list for each glyph.
  std::vector<bool> mine(layout.characters.size(), false);
  for (int i : characters_) {
    if (i >= 0 && size_t(i) < mine.size()) mine[size_t(i)] = true;
  }
  TextDraw::Glyphs(layout, Transform(), Vec2(), owner->color, canvas, [&mine](int i) { return mine[size_t(i)]; });
}

bool TextLabel::DrawnByFallback(int characterIndex) const {
  return characterIndex >= 0 && size_t(characterIndex) < byFallback_.size() && byFallback_[size_t(characterIndex)];
}

void TextLabel::OnLateFrame() {
  // Read first, so that a layout rebuild it sets off can show in the count compared next.
  TextInfo();
  if (subMeshBuild_ != rebuilds_) UpdateSubMeshes();
}

void TextLabel::UpdateSubMeshes() {
  const TextLayoutResult& layout = TextInfo();
  subMeshBuild_ = rebuilds_;
  byFallback_.assign(layout.characters.size(), false);
  std::map<FontAsset*, std::vector<int>> parts;
  std::vector<FontAsset*> order;  // fonts in the order they are first needed
  const FontAsset* primary = font.Get();
  if (primary != nullptr) {
    // shownPage counts from 1 and c.page from 0, so shownPage 3 selects page 2.
    const int page = layout.shownPage - 1;
    for (size_t i = 0; i < layout.characters.size(); ++i) {
      const TextCharacter& c = layout.characters[i];
      if (!c.visible || c.page != page || primary->HasGlyph(c.character)) continue;
      // The first fallback in list order that has the glyph takes the character; if none has it,
      // the character joins no part.
      for (const Asset<FontAsset>& fallback : primary->Fallbacks()) {
        FontAsset* f = fallback.Get();
        if (f == nullptr || !f->HasGlyph(c.character)) continue;
        // The map sorts by pointer, so the order of need is kept apart to make child creation
        // follow the text.
        if (parts.find(f) == parts.end()) order.push_back(f);
        parts[f].push_back(int(i));
        byFallback_[i] = true;
        break;
      }
    }
  }
  // Absent parts must go first, because the loops below dereference each reference.
  std::erase_if(subMeshes_, [](const Ref<TextSubMesh>& r) { return !r; });
  for (const Ref<TextSubMesh>& part : subMeshes_) {
    // A part whose font is not needed now is emptied, not destroyed: it draws nothing and can be
    // found again by font.
    if (parts.find(part->font.Get()) == parts.end()) part->SetCharacters({});
  }
  for (FontAsset* f : order) {
    auto it = std::find_if(subMeshes_.begin(), subMeshes_.end(),
                           [&](const Ref<TextSubMesh>& r) { return r->font.Get() == f; });
    TextSubMesh* part = it != subMeshes_.end() ? it->Get() : nullptr;
    if (part == nullptr) {
      SceneObject& child = SceneObject::Create(engine::Format("Fallback Glyphs [{0}]", f->name));
      // The parent is set before the component is added, so that OnCreate can find a host above
      // the label.
      child.Transform().SetParent(&Transform(), false);
      child.SetLayer(Object().Layer());
      part = &child.AddComponent<TextSubMesh>();
      part->label = Ref<TextLabel>(this);
      part->font = Asset<FontAsset>(f);
      part->sortLayer = sortLayer;
      part->sortOrder = sortOrder;
      subMeshes_.emplace_back(part);
    }
    part->SetCharacters(parts[f]);
  }
}

}  // namespace engine

#include "engine/reflect/Reflect.h"

// Made by their labels at run time; the font is what a copy needs to keep.
REFLECT_TYPE(engine::TextSubMesh, engine::Renderer) { REFLECT_FIELD(font); }
