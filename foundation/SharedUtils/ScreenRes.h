#pragma once

namespace Tolvane::SharedUtils {

// A screen resolution in pixels. Treated as read-only once built.
struct ScreenRes {
  int Width = 0;
  int Height = 0;

  ScreenRes() = default;
  ScreenRes(int width, int height) : Width(width), Height(height) {}

  friend bool operator==(const ScreenRes&, const ScreenRes&) = default;
};

}  // namespace Tolvane::SharedUtils
