/*
 * Keeps the cursor's state in one process-wide object that every call here reads or writes.
 */
#include "engine/input/Cursor.h"

namespace engine {

namespace {

// These defaults are also what Reset restores, since it assigns a fresh object.
struct CursorState {
  bool visible = true;
  CursorLockMode lock = CursorLockMode::None;
};

CursorState& State() {
  static CursorState state;
  return state;
}

}  // namespace

bool Cursor::Visible() { return State().visible; }
void Cursor::SetVisible(bool visible) { State().visible = visible; }
CursorLockMode Cursor::LockState() { return State().lock; }
void Cursor::SetLockState(CursorLockMode mode) { State().lock = mode; }
void Cursor::Reset() { State() = CursorState{}; }

}  // namespace engine
