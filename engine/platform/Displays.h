#pragma once

#include <vector>

namespace engine {

struct DisplayInfo {
  int systemWidth = 1920;
  int systemHeight = 1080;
  int renderingWidth = 1920;
  int renderingHeight = 1080;
  bool active = false;
};

// The connected displays; index 0 is the main one and is always active. Tests set the list.
class Displays final {
 public:
  Displays() = delete;

  static int Count();
  // The display at `index`; none (a default record) outside 0..Count()-1.
  static DisplayInfo Get(int index);
  static DisplayInfo Main() { return Get(0); }
  // Switches a secondary display on; false for an index outside the list.
  static bool Activate(int index);
  static bool Activate(int index, int width, int height);

  // The displays the system reports from now on, the main one first (always active; an empty
  // list is one 1920×1080 display). The app attaches its second display so.
  static void SetConnected(std::vector<DisplayInfo> displays);
  static void SetDisplaysForTests(std::vector<DisplayInfo> displays);
  // One 1920×1080 display.
  static void ResetForTests();
};

}  // namespace engine
