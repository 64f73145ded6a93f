// The compositor's view of text: glyph boxes, since the layout is a metric model and no
// glyphs are rasterised.

#include "engine/core/Transform.h"
#include "engine/render/Compositor.h"
#include "engine/text/TextLabel.h"
#include "engine/text/WorldText.h"

namespace engine {

namespace {

void DrawGlyphBoxes(const TextLayoutResult& layout, const engine::Transform& transform, Color color,
                    CompositeCanvas& canvas) {
  const int page = layout.shownPage - 1;
  for (const TextCharacter& c : layout.characters) {
    if (!c.visible || c.page != page) continue;
    auto at = [&](float x, float y) {
      return CompositeCanvas::Vertex{transform.PointToWorld(Vec3(x, y, 0.0f)), Vec2(), Color::White()};
    };
    canvas.Quad(at(c.bottomLeft.x, c.bottomLeft.y), at(c.topRight.x, c.bottomLeft.y), at(c.topRight.x, c.topRight.y),
                at(c.bottomLeft.x, c.topRight.y), nullptr, color);
  }
}

}  // namespace

void TextLabel::Composite(CompositeCanvas& canvas) const { DrawGlyphBoxes(TextInfo(), Transform(), color, canvas); }

void WorldText::Composite(CompositeCanvas& canvas) const { DrawGlyphBoxes(Layout(), Transform(), color, canvas); }

}  // namespace engine
