#pragma once

#include <cstdint>
#include <vector>

namespace engine {

enum class FullScreenMode { Windowed, ExclusiveFullScreen, FullScreenWindow };

// A refresh rate as the display reports it, e.g. 60000/1001 for 59.94 Hz.
struct RefreshRate {
  uint32_t numerator = 60;
  uint32_t denominator = 1;

  // Hz; 0 for a zero denominator.
  double Value() const { return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator; }
  bool operator==(const RefreshRate&) const = default;
};

struct Resolution {
  int width = 1920;
  int height = 1080;
  RefreshRate refresh;

  bool operator==(const Resolution&) const = default;
};

// The window and the screen it is on, as a state model: nothing is drawn. Every figure is
// settable by tests. Main thread only.
class Screen final {
 public:
  Screen() = delete;

  // The window's size in pixels (default 1920×1080).
  static int Width();
  static int Height();
  static void SetSize(int width, int height);

  // The display mode: the chosen one in full-screen modes, the desktop's when windowed.
  static Resolution CurrentResolution();
  static void SetCurrentResolutionForTests(Resolution resolution);
  // The modes the display offers, smallest first (the list a test set, or one entry: the
  // current resolution).
  static std::vector<Resolution> Resolutions();
  static void SetResolutionsForTests(std::vector<Resolution> resolutions);

  static bool FullScreen();
  static FullScreenMode Mode();
  // Changes the mode only: Windowed for false, the last full-screen mode for true.
  static void SetFullScreen(bool fullScreen);
  static void SetMode(FullScreenMode mode);

  // Size and mode at once; in a full-screen mode the display mode becomes width × height at
  // `refresh` (a zero numerator keeps the current refresh rate). Counted for tests.
  static void SetResolution(int width, int height, FullScreenMode mode, RefreshRate refresh = {0, 1});
  static int SetResolutionCount();

  // Index of the monitor the window opens on next time.
  static int TargetDisplay();
  static void SetTargetDisplay(int index);

  static void ResetForTests();
};

}  // namespace engine
