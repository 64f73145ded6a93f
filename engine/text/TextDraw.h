#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/text/TextLayout.h"

namespace engine {

class CompositeCanvas;
class Transform;

// The compositor's drawing of laid-out text: each drawn character of the shown page as its
// glyph from the font face (GlyphRaster), centred in the box the layout gave it on the
// baseline the face puts in that box, upright and at the size the transform and the canvas
// give the em. A layout point p lands at the transform's world point of p + `offset`.
class TextDraw {
 public:
  // `pick(i)` chooses the characters to draw (null: all of them).
  static void Glyphs(const TextLayoutResult& layout, const Transform& transform, Vec2 offset, Color color,
                     CompositeCanvas& canvas, const std::function<bool(int)>& pick = nullptr);
};

}  // namespace engine
