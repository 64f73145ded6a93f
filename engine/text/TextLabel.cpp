/*
 * Copies the label's settings into a TextLayoutInput and keeps the last layout beside the input
 * that made it, so reads lay out again only when the two differ, while RebuildMesh does so
 * unconditionally.
 */
#include "engine/text/TextLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/text/TextBox.h"

namespace engine {

// A field left out here, such as `color`, can change without TextInfo laying out again.
TextLayoutInput TextLabel::Input() const {
  TextLayoutInput in;
  in.text = text;
  in.fontSize = fontSize;
  if (const TextBox* box = Object().Get<TextBox>()) {
    in.hasBox = true;
    in.boxSize = box->size;
  }
  in.margins = margins;
  in.wordWrap = wordWrap;
  in.overflow = overflow;
  in.alignment = alignment;
  in.lineSpacing = lineSpacing;
  in.paragraphSpacing = paragraphSpacing;
  in.richText = richText;
  in.autoSize = autoSize;
  in.fontSizeMin = fontSizeMin;
  in.fontSizeMax = fontSizeMax;
  in.shownPage = shownPage;
  in.visibleCharacters = visibleCharacters;
  return in;
}

void TextLabel::RebuildMesh() {
  last_ = Input();
  result_ = TextLayout::Compute(last_);
  laidOut_ = true;
  ++rebuilds_;
  UpdateSubMeshes();
}

const TextLayoutResult& TextLabel::TextInfo() const {
  TextLayoutInput now = Input();
  if (!laidOut_ || !(now == last_)) {
    // `now` is spent by the move, so Compute has to read `last_`.
    last_ = std::move(now);
    result_ = TextLayout::Compute(last_);
    laidOut_ = true;
    ++rebuilds_;
  }
  return result_;
}

}  // namespace engine
