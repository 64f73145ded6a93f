#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

namespace engine {

enum class GuiEventType { Layout = 0, Repaint = 1, MouseDown = 2, MouseUp = 3, KeyDown = 4 };

// The event of one GUI pass. Mouse positions are GUI pixels from the top left, y downwards.
struct GuiEvent {
  GuiEventType type = GuiEventType::Layout;
  Vec2 mousePosition;
  int button = 0;
  Key key = Key::None;
  char32_t character = 0;
  // The control a mouse event is meant for (a pressed recorded button); 0: the top-most
  // button under the pointer.
  int targetControl = 0;
};

}  // namespace engine
