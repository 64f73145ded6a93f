#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/ui/GuiEvent.h"
#include "engine/ui/GuiSkin.h"
#include "engine/ui/GuiStyle.h"

namespace engine {

class Texture;

// The immediate-mode GUI, called from Component::OnGui. Every frame runs a layout pass, one
// pass per injected event, then a repaint pass (see GuiRecorder); each call draws into the
// pass being recorded. Rects are GUI pixels from the top left of the screen, y downwards.
// `color`, `enabled` and `depth` go back to white, true and 0 at the start of every pass.
// Calls outside a pass record nothing and answer false.
class Gui {
 public:
  static inline Color color = Color::White();
  static inline bool enabled = true;
  // Lower depth draws later (on top) and takes the click where buttons overlap.
  static inline int depth = 0;
  static inline GuiSkin skin = GuiSkin::Default();

  static const GuiEvent& CurrentEvent();

  static void Label(Rect rect, std::string_view text);
  static void Label(Rect rect, std::string_view text, const GuiStyle& style);
  static void Box(Rect rect, std::string_view text);
  static void Box(Rect rect, std::string_view text, const GuiStyle& style);
  // True on the pass that carries the click: the mouse-up of a press that began on this
  // button, while enabled.
  static bool Button(Rect rect, std::string_view text);
  static bool Button(Rect rect, std::string_view text, const GuiStyle& style);
  static void DrawTexture(Rect rect, const std::shared_ptr<Texture>& texture);

  // The size text takes in `style` on one line per "\n" (padding included).
  static Vec2 Measure(std::string_view text, const GuiStyle& style);
  // The height text takes wrapped at `width` (padding included) when the style wraps.
  static float MeasureHeight(std::string_view text, const GuiStyle& style, float width);
};

}  // namespace engine
