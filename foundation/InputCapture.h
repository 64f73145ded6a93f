#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ScreenKeyboard;
}

// Text entry for its owner, who calls Update once per frame while capturing. Typed characters
// are taken from the frame's text input, or, where the platform has one, from an on-screen
// keyboard once the user finishes it. A return in the frame capturing began does not end it
// (the key that started the capture may still be in that frame's text).
class InputCapture {
 public:
  // Called with the captured text when capturing stops.
  std::function<void(const std::string&)> OnKeyboardClosed;

  void StartCapturing(std::string_view startingText);
  void StopCapturing();
  void Update();
  const std::string& GetCapturedInput();
  void ClearCapturedInput();
  // Opens a keyboard on the current text whether or not the platform reports support.
  void OpenTouchScreenKeyboard();

  bool IsCapturing() const noexcept { return isCapturing; }

 private:
  bool isCapturing = false;
  std::string capturedInput;
  std::shared_ptr<engine::ScreenKeyboard> keyboard;
  std::string cachedString;
  bool dirty = true;
  bool justStarted = false;
};
