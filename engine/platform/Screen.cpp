/*
 * Models the window size, display mode and full-screen mode as plain process-wide values.
 * SetFullScreen and SetResolution both go through SetMode, which remembers the last full-screen
 * mode and restores the desktop's display mode when windowed.
 */
#include "engine/platform/Screen.h"

#include <utility>

namespace engine {

namespace {

struct ScreenState {
  int width = 1920;
  int height = 1080;
  Resolution current;
  Resolution desktop;
  std::vector<Resolution> resolutions;
  FullScreenMode mode = FullScreenMode::FullScreenWindow;
  // Never Windowed: SetMode updates it for full-screen modes only.
  FullScreenMode lastFullScreenMode = FullScreenMode::FullScreenWindow;
  int setResolutionCount = 0;
  int targetDisplay = 0;
};

ScreenState& ScreenGlobals() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::Width() { return ScreenGlobals().width; }
int Screen::Height() { return ScreenGlobals().height; }

void Screen::SetSize(int width, int height) {
  ScreenGlobals().width = width;
  ScreenGlobals().height = height;
}

Resolution Screen::CurrentResolution() { return ScreenGlobals().current; }

void Screen::SetCurrentResolutionForTests(Resolution resolution) {
  ScreenGlobals().current = resolution;
  // Setting the desktop as well keeps a later switch to Windowed from undoing the change.
  ScreenGlobals().desktop = resolution;
}

std::vector<Resolution> Screen::Resolutions() {
  // The fallback is the desktop's mode, which a full-screen SetResolution leaves alone.
  if (ScreenGlobals().resolutions.empty()) return {ScreenGlobals().desktop};
  return ScreenGlobals().resolutions;
}

void Screen::SetResolutionsForTests(std::vector<Resolution> resolutions) { ScreenGlobals().resolutions = std::move(resolutions); }

bool Screen::FullScreen() { return ScreenGlobals().mode != FullScreenMode::Windowed; }
FullScreenMode Screen::Mode() { return ScreenGlobals().mode; }

// After ExclusiveFullScreen and then Windowed, true brings back ExclusiveFullScreen.
void Screen::SetFullScreen(bool fullScreen) { SetMode(fullScreen ? ScreenGlobals().lastFullScreenMode : FullScreenMode::Windowed); }

void Screen::SetMode(FullScreenMode mode) {
  ScreenState& s = ScreenGlobals();
  s.mode = mode;
  if (mode != FullScreenMode::Windowed) {
    s.lastFullScreenMode = mode;
  } else {
    s.current = s.desktop;
  }
}

void Screen::SetResolution(int width, int height, FullScreenMode mode, RefreshRate refresh) {
  ScreenState& s = ScreenGlobals();
  ++s.setResolutionCount;
  s.width = width;
  s.height = height;
  // From a 1920×1080 desktop at 60 Hz, a full-screen 1280×720 with the default refresh makes the
  // display mode 1280×720 at 60 Hz. SetMode(Windowed) then restores 1920×1080, while the window
  // size stays 1280×720.
  SetMode(mode);
  if (mode != FullScreenMode::Windowed) {
    s.current.width = width;
    s.current.height = height;
    if (refresh.numerator != 0 && refresh.denominator != 0) s.current.refresh = refresh;
  }
}

int Screen::SetResolutionCount() { return ScreenGlobals().setResolutionCount; }

int Screen::TargetDisplay() { return ScreenGlobals().targetDisplay; }
void Screen::SetTargetDisplay(int index) { ScreenGlobals().targetDisplay = index; }

void Screen::ResetForTests() { ScreenGlobals() = ScreenState{}; }

}  // namespace engine
