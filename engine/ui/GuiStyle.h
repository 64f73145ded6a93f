#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Texture;

struct GuiPadding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// How an immediate-mode element draws its text and background. A plain value: copy a skin's
// style and change the copy. Sizes are GUI pixels.
struct GuiStyle {
  float fontSize = 14.0f;
  bool bold = false;
  bool wordWrap = false;
  bool richText = true;
  TextAlignment alignment = TextAlignment::TopLeft;
  GuiPadding padding;
  Color textColor = Color::White();
  // Drawn under the text over the element's rect (transparent: nothing).
  Color fill = Color(0.0f, 0.0f, 0.0f, 0.0f);
  std::shared_ptr<Texture> background;
};

}  // namespace engine
