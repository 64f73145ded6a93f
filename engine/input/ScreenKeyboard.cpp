/*
 * Keeps the support switch and the keyboard opened last in one shared state. Open replaces that
 * keyboard, Finish ends one, and Current hides it once it is no longer visible.
 */
#include "engine/input/ScreenKeyboard.h"

namespace engine {

namespace {

struct KeyboardState {
  bool supported = false;
  std::shared_ptr<ScreenKeyboard> current;
};

KeyboardState& State() {
  static KeyboardState state;
  return state;
}

}  // namespace

bool ScreenKeyboard::IsSupported() { return State().supported; }
void ScreenKeyboard::SetSupported(bool supported) { State().supported = supported; }

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Open(std::string_view text, ScreenKeyboardLayout layout,
                                                     bool autocorrect, bool multiline, bool secure, bool alert) {
  // Returns before touching the current keyboard, which therefore stays as it is.
  if (!State().supported) return nullptr;
  auto keyboard = std::make_shared<ScreenKeyboard>();
  keyboard->text = std::string(text);
  keyboard->layout_ = layout;
  keyboard->autocorrect_ = autocorrect;
  keyboard->multiline_ = multiline;
  keyboard->secure_ = secure;
  keyboard->alert_ = alert;
  // Opening again replaces the previous keyboard, which loses focus.
  if (State().current && State().current->Active()) State().current->status_ = ScreenKeyboardStatus::LostFocus;
  State().current = keyboard;
  return keyboard;
}

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Current() {
  auto& current = State().current;
  // A finished keyboard may still be stored; callers holding it can read its text and status.
  return current && current->Active() ? current : nullptr;
}

// Also switches support off again.
void ScreenKeyboard::Reset() { State() = KeyboardState{}; }

void ScreenKeyboard::Finish(ScreenKeyboardStatus status, std::string_view finalText) {
  // Only the first ending counts: later calls change neither text nor status.
  if (status == ScreenKeyboardStatus::Visible || !Active()) return;
  text = std::string(finalText);
  status_ = status;
}

}  // namespace engine
