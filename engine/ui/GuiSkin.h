#pragma once

#include "engine/ui/GuiStyle.h"

namespace engine {

// The styles Gui uses when a call names none.
struct GuiSkin {
  GuiStyle label;
  GuiStyle box;
  GuiStyle button;

  // Labels wrap; boxes and buttons centre their text with some padding, on dark grey panels.
  static GuiSkin Default() {
    GuiSkin skin;
    skin.box.fill = Color(0.1f, 0.1f, 0.11f, 0.8f);
    skin.button.fill = Color(0.24f, 0.24f, 0.26f, 1.0f);
    skin.label.wordWrap = true;
    skin.box.alignment = TextAlignment::Top;
    skin.box.padding = {4.0f, 4.0f, 4.0f, 4.0f};
    skin.button.alignment = TextAlignment::Middle;
    skin.button.padding = {6.0f, 6.0f, 3.0f, 3.0f};
    return skin;
  }
};

}  // namespace engine
