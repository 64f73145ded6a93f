/*
 * Turns each immediate-mode call into an item of the pass being recorded and answers button clicks
 * from that pass's event. Draw snapshots the style and the static colour, enabled flag and depth
 * at the call, so later changes don't touch earlier items. A click spans two passes joined by the
 * shared hotControl, so the calling code must issue its buttons in the same order in both.
 */
#include "engine/ui/Gui.h"

#include <algorithm>
#include <string>

#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/GuiRecorder.h"
#include "engine/ui/GuiState.h"

namespace engine {

namespace {

void Draw(GuiItemKind kind, Rect rect, std::string_view text, const GuiStyle& style, int controlId = 0) {
  if (!gui_detail::Get().inPass) return;
  GuiItem item;
  item.kind = kind;
  item.text = std::string(text);
  item.style = style;
  item.rect = rect;
  item.enabled = Gui::enabled;
  item.colour = Gui::color;
  item.depth = Gui::depth;
  item.controlId = controlId;
  GuiRecorder::Record(std::move(item));
}

bool Contains(Rect r, Vec2 p) { return p.x >= r.XMin() && p.x < r.XMax() && p.y >= r.YMin() && p.y < r.YMax(); }

}  // namespace

const GuiEvent& Gui::CurrentEvent() { return gui_detail::Get().event; }

void Gui::Label(Rect rect, std::string_view text) { Label(rect, text, skin.label); }
void Gui::Label(Rect rect, std::string_view text, const GuiStyle& style) { Draw(GuiItemKind::Label, rect, text, style); }
void Gui::Box(Rect rect, std::string_view text) { Box(rect, text, skin.box); }
void Gui::Box(Rect rect, std::string_view text, const GuiStyle& style) { Draw(GuiItemKind::Box, rect, text, style); }

bool Gui::Button(Rect rect, std::string_view text) { return Button(rect, text, skin.button); }

bool Gui::Button(Rect rect, std::string_view text, const GuiStyle& style) {
  auto& s = gui_detail::Get();
  if (!s.inPass) return false;
  // Numbered before the enabled check, so disabling a button doesn't shift the ids of those after
  // it. The first id is 1, which leaves 0 to mean no control.
  const int id = ++s.nextControlId;
  Draw(GuiItemKind::Button, rect, text, style, id);
  if (!enabled) return false;
  const GuiEvent& e = s.event;
  // The target was picked before the pass ran, so only one of several overlapping buttons takes
  // the press. The rect is still tested because it may have moved since the last repaint.
  if (e.type == GuiEventType::MouseDown && e.button == 0 && id == s.mouseTarget && Contains(rect, e.mousePosition)) {
    s.hotControl = id;
    return false;
  }
  // The release ends the press even when the pointer has left the rect; it just doesn't count as a
  // click then.
  if (e.type == GuiEventType::MouseUp && e.button == 0 && s.hotControl == id) {
    s.hotControl = 0;
    return Contains(rect, e.mousePosition);
  }
  return false;
}

void Gui::DrawTexture(Rect rect, const std::shared_ptr<Texture>& texture) {
  GuiStyle style;
  style.background = texture;
  Draw(GuiItemKind::Texture, rect, texture != nullptr ? std::string_view(texture->name) : std::string_view(), style);
}

Vec2 Gui::Measure(std::string_view text, const GuiStyle& style) {
  TextLayoutInput in;
  in.text = std::string(text);
  in.fontSize = style.fontSize;
  in.richText = style.richText;
  const TextLayoutResult r = TextLayout::Compute(in);
  const float lines = float(std::max<size_t>(1, r.lines.size()));
  return {r.preferredWidth + style.padding.left + style.padding.right,
          lines * TextLayout::LineHeight * style.fontSize + style.padding.top + style.padding.bottom};
}

float Gui::MeasureHeight(std::string_view text, const GuiStyle& style, float width) {
  if (!style.wordWrap) return Measure(text, style).y;
  TextLayoutInput in;
  in.text = std::string(text);
  in.fontSize = style.fontSize;
  in.richText = style.richText;
  in.hasBox = true;
  in.wordWrap = true;
  // The huge height keeps the box from limiting the line count. A width of 100 with 6 pixels of
  // padding on either side wraps at 88.
  in.boxSize = Vec2(std::max(1.0f, width - style.padding.left - style.padding.right), 1.0e6f);
  const TextLayoutResult r = TextLayout::Compute(in);
  const float lines = float(std::max<size_t>(1, r.lines.size()));
  return lines * TextLayout::LineHeight * style.fontSize + style.padding.top + style.padding.bottom;
}

}  // namespace engine
