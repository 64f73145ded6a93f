#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/ui/GuiEvent.h"
#include "engine/ui/GuiStyle.h"

namespace engine {

enum class GuiItemKind { Label = 0, Box = 1, Button = 2, Texture = 3 };

// One drawn element as recorded: rect in GUI pixels from the top left; colour is Gui::color at
// the call; depth is Gui::depth at the call (lower draws later, on top); controlId numbers the
// buttons of a pass in call order (0 for the other kinds).
struct GuiItem {
  GuiItemKind kind = GuiItemKind::Label;
  std::string text;
  GuiStyle style;
  Rect rect;
  bool enabled = true;
  Color colour = Color::White();
  int depth = 0;
  int controlId = 0;
};

struct GuiPass {
  GuiEventType event = GuiEventType::Layout;
  std::vector<GuiItem> items;
};

// The headless side of the immediate-mode GUI: runs the passes of a frame (layout, one per
// queued event, repaint) and records what each drew. Events injected now are delivered in the
// next frame's passes, in injection order. Everything is reset when the engine starts.
class GuiRecorder {
 public:
  // The passes of the last frame, in run order.
  static const std::vector<GuiPass>& Passes();
  // The last frame's repaint pass; empty before the first frame.
  static const GuiPass& LastRepaint();
  // The items of a pass in drawing order: descending depth, call order among equals.
  static std::vector<GuiItem> DrawOrder(const GuiPass& pass);
  // The buttons of the last repaint, in call order.
  static std::vector<GuiItem> Buttons();

  // Queues a click (mouse down, then mouse up) on the first button of the last repaint whose
  // text is `text`, or on button `index` of Buttons(). False, with a warning, when there is no
  // such button.
  static bool PressButton(std::string_view text);
  static bool PressButtonAt(int index);
  static void InjectMouseDown(Vec2 guiPosition, int button = 0);
  static void InjectMouseUp(Vec2 guiPosition, int button = 0);
  static void InjectKeyDown(Key key, char32_t character = 0);
  static int QueuedEvents();

  // One frame of passes, each calling `pass` once (the engine's GUI driver).
  static void RunFrame(const std::function<void()>& pass);
  // Back to a fresh engine's state.
  static void Reset();

  // Gui's side: the pass being recorded.
  static void Record(GuiItem item);
};

}  // namespace engine
