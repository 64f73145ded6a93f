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
  FullScreenMode lastFullScreenMode = FullScreenMode::FullScreenWindow;
  int setResolutionCount = 0;
  int targetDisplay = 0;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::SetSize(int width, int height) {
  State().width = width;
  State().height = height;
}

Resolution Screen::CurrentResolution() { return State().current; }

void Screen::SetCurrentResolutionForTests(Resolution resolution) {
  State().current = resolution;
  State().desktop = resolution;
}

std::vector<Resolution> Screen::Resolutions() {
  if (State().resolutions.empty()) return {State().desktop};
  return State().resolutions;
}

void Screen::SetResolutionsForTests(std::vector<Resolution> resolutions) { State().resolutions = std::move(resolutions); }

bool Screen::FullScreen() { return State().mode != FullScreenMode::Windowed; }
FullScreenMode Screen::Mode() { return State().mode; }

void Screen::SetFullScreen(bool fullScreen) { SetMode(fullScreen ? State().lastFullScreenMode : FullScreenMode::Windowed); }

void Screen::SetMode(FullScreenMode mode) {
  ScreenState& s = State();
  s.mode = mode;
  if (mode != FullScreenMode::Windowed) {
    s.lastFullScreenMode = mode;
  } else {
    s.current = s.desktop;
  }
}

void Screen::SetResolution(int width, int height, FullScreenMode mode, RefreshRate refresh) {
  ScreenState& s = State();
  ++s.setResolutionCount;
  s.width = width;
  s.height = height;
  SetMode(mode);
  if (mode != FullScreenMode::Windowed) {
    s.current.width = width;
    s.current.height = height;
    if (refresh.numerator != 0 && refresh.denominator != 0) s.current.refresh = refresh;
  }
}

int Screen::SetResolutionCount() { return State().setResolutionCount; }

int Screen::TargetDisplay() { return State().targetDisplay; }
void Screen::SetTargetDisplay(int index) { State().targetDisplay = index; }

void Screen::ResetForTests() { State() = ScreenState{}; }

}  // namespace engine
