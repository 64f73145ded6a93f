/*
 * Keeps the process-wide list of displays, which the static methods read and change in place. The
 * list starts as one active default display and is never left empty, so index 0 stays valid.
 */
#include "engine/platform/Displays.h"

#include <cstddef>
#include <utility>

namespace engine {

namespace {

std::vector<DisplayInfo> DefaultDisplays() {
  DisplayInfo main;
  main.active = true;
  return {main};
}

std::vector<DisplayInfo>& List() {
  static std::vector<DisplayInfo> displays = DefaultDisplays();
  return displays;
}

// The sign is tested first, since a negative index would turn into a huge unsigned number.
bool InRange(int index) { return index >= 0 && static_cast<std::size_t>(index) < List().size(); }

}  // namespace

int Displays::Count() { return static_cast<int>(List().size()); }

DisplayInfo Displays::Get(int index) { return InRange(index) ? List()[static_cast<std::size_t>(index)] : DisplayInfo{}; }

bool Displays::Activate(int index) {
  if (!InRange(index)) return false;
  List()[static_cast<std::size_t>(index)].active = true;
  return true;
}

bool Displays::Activate(int index, int width, int height) {
  // All arguments are checked before anything is written, so a refused call leaves the record as
  // it was.
  if (!InRange(index) || width <= 0 || height <= 0) return false;
  DisplayInfo& display = List()[static_cast<std::size_t>(index)];
  display.active = true;
  display.renderingWidth = width;
  display.renderingHeight = height;
  return true;
}

void Displays::SetConnected(std::vector<DisplayInfo> displays) {
  // Must come before front(), which is undefined on an empty vector.
  if (displays.empty()) displays = DefaultDisplays();
  displays.front().active = true;
  List() = std::move(displays);
}

void Displays::SetDisplaysForTests(std::vector<DisplayInfo> displays) { SetConnected(std::move(displays)); }

void Displays::ResetForTests() { List() = DefaultDisplays(); }

}  // namespace engine
