// The compositor's view of text: glyph boxes, since the layout is a metric model and no
// glyphs are rasterised.

#include "engine/core/Transform.h"
#include "engine/render/Compositor.h"
#include "engine/text/TextLabel.h"
#include "engine/text/WorldText.h"

namespace engine {

namespace {

// `skip` leaves out the characters another part draws.
template <class Skip>
void DrawGlyphBoxes(const TextLayoutResult& layout, const engine::Transform& transform, Color color,
                    CompositeCanvas& canvas, Skip skip) {
  const int page = layout.shownPage - 1;
  for (size_t i = 0; i < layout.characters.size(); ++i) {
    const TextCharacter& c = layout.characters[i];
    if (!c.visible || c.page != page || skip(int(i))) continue;
    auto at = [&](float x, float y) {
      return CompositeCanvas::Vertex{transform.PointToWorld(Vec3(x, y, 0.0f)), Vec2(), Color::White()};
    };
    canvas.Quad(at(c.bottomLeft.x, c.bottomLeft.y), at(c.topRight.x, c.bottomLeft.y), at(c.topRight.x, c.topRight.y),
                at(c.bottomLeft.x, c.topRight.y), nullptr, color);
  }
}

}  // namespace

void TextLabel::Composite(CompositeCanvas& canvas) const {
  DrawGlyphBoxes(TextInfo(), Transform(), color, canvas, [this](int i) { return DrawnByFallback(i); });
}

void WorldText::Composite(CompositeCanvas& canvas) const {
  DrawGlyphBoxes(Layout(), Transform(), color, canvas, [](int) { return false; });
}

}  // namespace engine
