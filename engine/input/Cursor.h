#pragma once

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

// The mouse cursor's state. Headless, nothing is drawn: the state is what tests read.
// Visible and free after each engine start.
class Cursor {
 public:
  static bool Visible();
  static void SetVisible(bool visible);
  static CursorLockMode LockState();
  static void SetLockState(CursorLockMode mode);
  static void Reset();
};

}  // namespace engine
