#pragma once

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class FontAsset;

enum class UiHorizontalOverflow { Wrap = 0, Overflow = 1 };

// A text drawn in its UiRect, laid out by the TextLayout model with the rect as the box (no
// rect: no box). `lineSpacing` multiplies the model's line height (1 keeps it). With
// `bestFit` the size steps down from `bestFitMax` to `bestFitMin` until the text fits.
class UiText final : public UiGraphic {
 public:
  std::string text;
  Asset<FontAsset> font;
  float fontSize = 14.0f;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool bestFit = false;
  float bestFitMin = 10.0f;
  float bestFitMax = 40.0f;
  UiHorizontalOverflow horizontalOverflow = UiHorizontalOverflow::Wrap;
  float lineSpacing = 1.0f;
  bool richText = true;

  // Laid out afresh from the current settings and rect.
  TextLayoutResult Layout() const;
  float PreferredWidth() const { return Layout().preferredWidth; }
  float PreferredHeight() const { return Layout().preferredHeight; }
  int LineCount() const { return int(Layout().lines.size()); }
  // The glyphs of the layout, the box on the rect's centre.
  void Composite(CompositeCanvas& canvas) override;
};

}  // namespace engine
