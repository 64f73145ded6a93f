/*
 * Paints the last repaint into the screen texture's pixel buffer, back to front. Each item's
 * colour and enabled flag become one tint, which multiplies both its background quad and its text.
 * Recorded rects count rows from the top and the canvas from the bottom, so both helpers flip y
 * with the screen height. The canvas scale then maps screen units to texture pixels where the two
 * sizes differ.
 */
#include "engine/ui/GuiComposite.h"

#include <cmath>
#include <vector>

#include "engine/render/Compositor.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphRaster.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/GuiRecorder.h"

namespace engine {

namespace {

constexpr float GuiDisabledAlpha = 0.5f;

Color TintBy(Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// A GUI rect (rows from the top) as a screen-space quad (rows from the bottom).
void FillGuiRect(CompositeCanvas& canvas, const Rect& r, float screenHeight, const Texture* texture, Color colour) {
  // Written as a negated comparison so that a NaN alpha is rejected as well.
  if (!(colour.a > 0.0f) || r.width <= 0.0f || r.height <= 0.0f) return;
  // On a 600 pixel high screen, a rect at y 10 with height 20 spans 570 to 590 from the bottom.
  const float bottom = screenHeight - r.YMax(), top = screenHeight - r.YMin();
  auto at = [](float x, float y, float u, float v) {
    return CompositeCanvas::Vertex{Vec3(x, y, 0.0f), Vec2(u, v), Color::White()};
  };
  canvas.Quad(at(r.XMin(), bottom, 0, 0), at(r.XMax(), bottom, 1, 0), at(r.XMax(), top, 1, 1), at(r.XMin(), top, 0, 1),
              texture, colour);
}

void DrawGuiText(CompositeCanvas& canvas, const GuiItem& item, float screenHeight, Color tint) {
  if (item.text.empty() || !(tint.a > 0.0f)) return;
  const GuiStyle& style = item.style;
  TextLayoutInput in;
  in.text = item.text;
  in.fontSize = style.fontSize;
  in.richText = style.richText;
  in.hasBox = true;
  in.wordWrap = style.wordWrap;
  in.alignment = style.alignment;
  // Padding larger than the rect would give a negative box, so each side is kept at 1 or more.
  in.boxSize = Vec2(std::max(1.0f, item.rect.width - style.padding.left - style.padding.right),
                    std::max(1.0f, item.rect.height - style.padding.top - style.padding.bottom));
  const TextLayoutResult layout = TextLayout::Compute(in);
  const std::vector<Color> colours = TextLayout::CharacterColours(item.text, style.richText, style.textColor);
  // The layout's box is centred on its origin, y up; the canvas's units are screen pixels.
  const float centreX = item.rect.x + style.padding.left + in.boxSize.x * 0.5f;
  // With a rect at y 10, top padding 3 and a box 20 high, the centre lies 23 from the top, which
  // is 577 up on a 600 pixel screen.
  const float centreY = screenHeight - (item.rect.y + style.padding.top + in.boxSize.y * 0.5f);
  // Subtracting the mapped origin cancels any offset and leaves the pure scale, used to rasterise
  // glyphs at their final pixel size.
  const Vec2 pixelsPerUnit = canvas.ToPixels(Vec3(1, 1, 0)) - canvas.ToPixels(Vec3(0, 0, 0));
  const float em = layout.fontSize;
  const float baseline = GlyphRaster::BaselineBelowTop() * em;
  // The shown page counts from 1, the characters' pages from 0.
  const int page = layout.shownPage - 1;
  for (size_t i = 0; i < layout.characters.size(); ++i) {
    const TextCharacter& c = layout.characters[i];
    if (!c.visible || c.page != page) continue;
    const GlyphImage* glyph = GlyphRaster::Glyph(c.character, em * pixelsPerUnit.x, em * pixelsPerUnit.y);
    if (glyph == nullptr) return;  // no face, or a size that draws nothing
    // Nothing to paint for this character, but the ones after it may still have coverage.
    if (glyph->coverage.empty()) continue;
    const Vec2 at = canvas.ToPixels(
        Vec3(centreX + (c.bottomLeft.x + c.topRight.x) * 0.5f, centreY + c.topRight.y - baseline, 0.0f));
    // Steps back half the advance from the character's centre to the pen position, rounds to a
    // whole pixel, then adds the glyph's own offset: centre 100.4, advance 9 and left 1 give 96 +
    // 1 = 97.
    const int x = int(std::lround(at.x - glyph->advance * 0.5f)) + glyph->left;
    // The highest row is one less than the row count above the baseline: baseline 50 with top 10
    // gives row 59.
    const int top = int(std::lround(at.y)) + glyph->top - 1;
    const Color colour = TintBy(i < colours.size() ? colours[i] : style.textColor, tint);
    canvas.Coverage(x, top, glyph->width, glyph->height, glyph->coverage.data(), colour);
  }
}

}  // namespace

void GuiComposite::DrawLastRepaint() {
  Texture* screen = Compositor::Screen();
  if (screen == nullptr) return;
  std::vector<uint8_t>& pixels = screen->PixelData();
  if (pixels.empty()) return;
  // At least 1, since both sizes are divisors below. A texture 1600 wide for a screen 800 wide
  // gives 2 pixels per unit.
  const float sw = float(std::max(1, Render::ScreenWidth())), sh = float(std::max(1, Render::ScreenHeight()));
  CompositeCanvas canvas(pixels.data(), screen->Width(), screen->Height(),
                         Vec2(float(screen->Width()) / sw, float(screen->Height()) / sh));
  for (const GuiItem& item : GuiRecorder::DrawOrder(GuiRecorder::LastRepaint())) {
    Color tint = item.colour;
    if (!item.enabled) tint.a *= GuiDisabledAlpha;
    switch (item.kind) {
      case GuiItemKind::Texture:
        FillGuiRect(canvas, item.rect, sh, item.style.background.get(), tint);
        break;
      case GuiItemKind::Box:
      case GuiItemKind::Button:
        // The fill multiplies the background texture too, so a fill with zero alpha leaves only
        // the text.
        FillGuiRect(canvas, item.rect, sh, item.style.background.get(), TintBy(item.style.fill, tint));
        DrawGuiText(canvas, item, sh, tint);
        break;
      case GuiItemKind::Label:
        DrawGuiText(canvas, item, sh, tint);
        break;
    }
  }
}

}  // namespace engine
