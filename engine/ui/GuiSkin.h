#pragma once

#include "engine/ui/GuiStyle.h"

namespace engine {

// The styles Gui uses when a call names none.
struct GuiSkin {
  GuiStyle label;
  GuiStyle box;
  GuiStyle button;

  // Labels wrap; boxes and buttons centre their text with some padding.
  static GuiSkin Default() {
    GuiSkin skin;
    skin.label.wordWrap = true;
    skin.box.alignment = TextAlignment::Top;
    skin.box.padding = {4.0f, 4.0f, 4.0f, 4.0f};
    skin.button.alignment = TextAlignment::Middle;
    skin.button.padding = {6.0f, 6.0f, 3.0f, 3.0f};
    return skin;
  }
};

}  // namespace engine
