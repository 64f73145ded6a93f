#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/ui/GuiStyle.h"

namespace engine {

// A size option of a layout element. Combine several in a braced list.
struct GuiOption {
  enum class Kind { Width, Height, MinWidth, MinHeight, ExpandWidth };
  Kind kind = Kind::Width;
  float value = 0.0f;

  static GuiOption Width(float w) { return {Kind::Width, w}; }
  static GuiOption Height(float h) { return {Kind::Height, h}; }
  static GuiOption MinWidth(float w) { return {Kind::MinWidth, w}; }
  static GuiOption MinHeight(float h) { return {Kind::MinHeight, h}; }
  static GuiOption ExpandWidth(bool expand) { return {Kind::ExpandWidth, expand ? 1.0f : 0.0f}; }
};

using GuiOptions = std::initializer_list<GuiOption>;

// Automatic placement for Gui calls. Elements stack top to bottom in vertical groups (the
// screen, an area, a scroll view) and left to right in horizontal groups. Widths: a Width
// option, else the group's whole width in a vertical group and an equal share of what the
// fixed-width siblings leave in a horizontal one (ExpandWidth(false): the measured width),
// never below MinWidth. Heights: a Height option, else the measured height (wrapped at the
// element's width for wrapping styles), never below MinHeight. A horizontal group's shares
// use the widths seen in the previous pass of the frame (the layout pass comes first).
// A scroll view takes the height left in its group unless given one; its content is shifted
// up by the scroll position's y.
class GuiLayout {
 public:
  static void BeginArea(Rect rect);
  static void EndArea();
  static void BeginHorizontal(GuiOptions options = {});
  static void EndHorizontal();
  static void BeginVertical(GuiOptions options = {});
  static void EndVertical();
  static Vec2 BeginScrollView(Vec2 scrollPosition, GuiOptions options = {});
  static void EndScrollView();
  static void Space(float pixels);

  static void Label(std::string_view text, GuiOptions options = {});
  static void Label(std::string_view text, const GuiStyle& style, GuiOptions options = {});
  static void Box(std::string_view text, GuiOptions options = {});
  static void Box(std::string_view text, const GuiStyle& style, GuiOptions options = {});
  static bool Button(std::string_view text, GuiOptions options = {});
  static bool Button(std::string_view text, const GuiStyle& style, GuiOptions options = {});

  // Reserves a rect of at least the given size in the current group.
  static Rect GetRect(float minWidth, float minHeight, GuiOptions options = {});
  // Reserves a rect for `text` in `style`.
  static Rect GetRect(std::string_view text, const GuiStyle& style, GuiOptions options = {});
};

}  // namespace engine
