/*
 * Gathers typed text between a start and a stop, from the frame's characters or from an on-screen
 * keyboard while one is held. Both routes end in StopCapturing, which reports the text through the
 * callback. Changes to the text set a dirty flag, and the string given to callers is refreshed
 * from it on request.
 */
#include "foundation/InputCapture.h"

#include "engine/input/RawInput.h"
#include "engine/input/ScreenKeyboard.h"

namespace {

std::shared_ptr<engine::ScreenKeyboard> OpenKeyboard(const std::string& text) {
  return engine::ScreenKeyboard::Open(text, engine::ScreenKeyboardLayout::Default, false, false, false, false);
}

}  // namespace

void InputCapture::StartCapturing(std::string_view startingText) {
  isCapturing = true;
  dirty = true;
  justStarted = true;
  capturedInput.clear();
  if (!startingText.empty()) capturedInput.append(startingText);
  if (engine::ScreenKeyboard::IsSupported()) keyboard = OpenKeyboard(capturedInput);
}

// The callback comes last, when capturing is off and the keyboard released, so it may start a new
// capture.
void InputCapture::StopCapturing() {
  isCapturing = false;
  if (keyboard != nullptr) {
    capturedInput = keyboard->text;
    keyboard.reset();
    dirty = true;
  }
  if (OnKeyboardClosed) OnKeyboardClosed(GetCapturedInput());
}

void InputCapture::Update() {
  if (!isCapturing) return;
  if (keyboard == nullptr) {
    // Copied: a stop callback may drive input.
    const std::string typed = engine::RawInput::TypedText();
    for (const char c : typed) {
      if (c == '\b') {
        if (!capturedInput.empty()) {
          capturedInput.pop_back();
          dirty = true;
        }
      } else if (c == '\n' || c == '\r') {
        if (!justStarted) StopCapturing();
      } else {
        capturedInput.push_back(c);
        dirty = true;
      }
    }
    justStarted = false;
    return;
  }
  if (keyboard->Status() == engine::ScreenKeyboardStatus::Done) {
    capturedInput = keyboard->text;
    // The text is taken and the keyboard released here, so StopCapturing goes straight on to the
    // callback.
    keyboard.reset();
    dirty = true;
    StopCapturing();
  }
}

// The reference stays valid for the object's life, but its content changes with a later call after
// an edit.
const std::string& InputCapture::GetCapturedInput() {
  if (dirty) {
    cachedString = capturedInput;
    dirty = false;
  }
  return cachedString;
}

void InputCapture::ClearCapturedInput() {
  capturedInput.clear();
  dirty = true;
}

void InputCapture::OpenTouchScreenKeyboard() { keyboard = OpenKeyboard(capturedInput); }
