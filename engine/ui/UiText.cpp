/*
 * Gathers a text widget's settings and rect into a TextLayout input and returns the computed
 * layout. Nothing is cached, so the preferred size and line count getters each run a full layout.
 */
#include "engine/ui/UiText.h"

#include "engine/reflect/Reflect.h"
#include "engine/text/FontAsset.h"
#include "engine/ui/UiRect.h"

REFLECT_ENUM(engine::UiHorizontalOverflow, "UiHorizontalOverflow") {
  REFLECT_ENUM_VALUE(Wrap);
  REFLECT_ENUM_VALUE(Overflow);
}

REFLECT_TYPE(engine::UiText, engine::UiGraphic) {
  REFLECT_FIELD(text);
  REFLECT_FIELD(font);
  REFLECT_FIELD(fontSize);
  REFLECT_FIELD(alignment);
  REFLECT_FIELD(bestFit);
  REFLECT_FIELD(bestFitMin);
  REFLECT_FIELD(bestFitMax);
  REFLECT_FIELD(horizontalOverflow);
  REFLECT_FIELD(lineSpacing);
  REFLECT_FIELD(richText);
}

namespace engine {

// A lineSpacing of 1.5 becomes (1.5 - 1) * 1.2 * 100 = 60 hundredths of an em, and 1 becomes 0.
// The font is not part of the input.
TextLayoutResult UiText::Layout() const {
  TextLayoutInput in;
  in.text = text;
  in.fontSize = fontSize;
  if (const UiRect* rect = RectOf()) {
    in.hasBox = true;
    in.boxSize = rect->Rect().Size();
  }
  in.wordWrap = horizontalOverflow == UiHorizontalOverflow::Wrap;
  in.alignment = alignment;
  // The model adds spacing in hundredths of an em on top of its 1.2 em line.
  in.lineSpacing = (lineSpacing - 1.0f) * TextLayout::LineHeight * 100.0f;
  in.richText = richText;
  in.autoSize = bestFit;
  in.fontSizeMin = bestFitMin;
  in.fontSizeMax = bestFitMax;
  return TextLayout::Compute(in);
}

}  // namespace engine
