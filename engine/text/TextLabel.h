#pragma once

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Color.h"
#include "engine/core/Vec4.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace engine {

class FontAsset;
class TextSubMesh;

enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, Underline = 4, LowerCase = 8, UpperCase = 16 };

// A text mesh laid out by the TextLayout model inside the TextBox on its object (or, without
// one, anchored at the origin with no wrapping). Every read of the layout (TextInfo,
// TextBounds, Bounds, preferred sizes) first redoes it when any setting changed since the
// last layout, so results follow a change at once.
class TextLabel final : public Renderer {
 public:
  std::string text;
  Color color = Color::White();
  Asset<FontAsset> font;
  float fontSize = 36.0f;
  bool autoSize = false;
  float fontSizeMin = 18.0f;
  float fontSizeMax = 72.0f;
  bool wordWrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  TextAlignment alignment = TextAlignment::TopLeft;
  Vec4 margins;  // left, top, right, bottom
  float lineSpacing = 0.0f;
  float paragraphSpacing = 0.0f;
  int fontStyle = 0;  // FontStyle bits
  bool richText = true;
  int shownPage = 1;  // 1-based
  int visibleCharacters = INT_MAX;

  float Alpha() const noexcept { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

  // Lays out now, whether or not anything changed.
  void RebuildMesh();
  int RebuildCount() const noexcept { return rebuilds_; }

  const TextLayoutResult& TextInfo() const;
  int CharacterCount() const { return int(TextInfo().characters.size()); }
  int LineCount() const { return int(TextInfo().lines.size()); }
  int PageCount() const { return int(TextInfo().pages.size()); }
  // The font size used: fontSize, or the auto-size result.
  float RenderedFontSize() const { return TextInfo().fontSize; }
  // The local glyph box of the shown page.
  engine::Bounds TextBounds() const { return TextInfo().bounds; }
  // The compositor draws each drawn glyph of the shown page as a box of the text colour.
  void Composite(CompositeCanvas& canvas) const override;
  engine::Bounds LocalBounds() const override { return TextBounds(); }
  float PreferredWidth() const { return TextInfo().preferredWidth; }

  // Fallback glyphs: a drawn character of the shown page that the font has no glyph for goes to
  // the first font of its fallback list that has one, and is drawn by a child TextSubMesh of
  // that font. The sub-meshes are made and updated by RebuildMesh and, after a change, in the
  // late-frame phase; one whose font is no longer needed keeps no characters.
  const std::vector<Ref<TextSubMesh>>& SubMeshes() const noexcept { return subMeshes_; }
  bool DrawnByFallback(int characterIndex) const;
  void OnLateFrame() override;
  float PreferredHeight() const { return TextInfo().preferredHeight; }

 private:
  TextLayoutInput Input() const;

  mutable TextLayoutInput last_;
  mutable TextLayoutResult result_;
  mutable bool laidOut_ = false;
  mutable int rebuilds_ = 0;

  void UpdateSubMeshes();
  std::vector<Ref<TextSubMesh>> subMeshes_;
  std::vector<bool> byFallback_;
  int subMeshBuild_ = -1;  // rebuilds_ when the sub-meshes were last updated
};

}  // namespace engine
