// The compositor's view of text: the font face's glyphs in the boxes of the layout model.

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Compositor.h"
#include "engine/text/GlyphRaster.h"
#include "engine/text/TextDraw.h"
#include "engine/text/TextLabel.h"
#include "engine/text/WorldText.h"

namespace engine {

void TextDraw::Glyphs(const TextLayoutResult& layout, const engine::Transform& transform, Vec2 offset, Color color,
                      CompositeCanvas& canvas, const std::function<bool(int)>& pick) {
  if (!(color.a > 0.0f) || layout.characters.empty()) return;
  const float em = layout.fontSize;
  auto pixel = [&](float x, float y) { return canvas.ToPixels(transform.PointToWorld(Vec3(x + offset.x, y + offset.y, 0))); };
  // The transform is affine, so the em's size in pixels is the same everywhere.
  const Vec2 origin = pixel(0, 0);
  const Vec2 across = pixel(em, 0) - origin, up = pixel(0, em) - origin;
  const float emWidth = std::sqrt(across.x * across.x + across.y * across.y);
  const float emHeight = std::sqrt(up.x * up.x + up.y * up.y);
  const float baseline = GlyphRaster::BaselineBelowTop() * em;
  const int page = layout.shownPage - 1;
  for (size_t i = 0; i < layout.characters.size(); ++i) {
    const TextCharacter& c = layout.characters[i];
    if (!c.visible || c.page != page || (pick && !pick(int(i)))) continue;
    const GlyphImage* glyph = GlyphRaster::Glyph(c.character, emWidth, emHeight);
    if (glyph == nullptr) return;  // no face, or a size that draws nothing: the same for every glyph
    if (glyph->coverage.empty()) continue;
    // The pen sits so that the glyph's advance is centred in its box.
    const Vec2 at = pixel((c.bottomLeft.x + c.topRight.x) * 0.5f, c.topRight.y - baseline);
    if (!(std::fabs(at.x) < 1e7f && std::fabs(at.y) < 1e7f)) continue;
    const int x = int(std::lround(at.x - glyph->advance * 0.5f)) + glyph->left;
    const int top = int(std::lround(at.y)) + glyph->top - 1;
    canvas.Coverage(x, top, glyph->width, glyph->height, glyph->coverage.data(), color);
  }
}

void TextLabel::Composite(CompositeCanvas& canvas) const {
  TextDraw::Glyphs(TextInfo(), Transform(), Vec2(), color, canvas, [this](int i) { return !DrawnByFallback(i); });
}

void WorldText::Composite(CompositeCanvas& canvas) const {
  TextDraw::Glyphs(Layout(), Transform(), Vec2(), color, canvas);
}

}  // namespace engine
