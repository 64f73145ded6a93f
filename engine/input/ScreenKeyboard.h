#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class ScreenKeyboardLayout { Default, Ascii, NumbersAndPunctuation, Url, NumberPad, Phone, Email };
enum class ScreenKeyboardStatus { Visible, Done, Canceled, LostFocus };

// The on-screen keyboard. Unsupported on the desktop player, where Open returns null; tests
// and mobile platforms switch support on and finish an open keyboard by script.
class ScreenKeyboard final {
 public:
  static bool IsSupported();
  static void SetSupported(bool supported);

  // Opens (or re-opens) the one keyboard with `text`; null when unsupported.
  static std::shared_ptr<ScreenKeyboard> Open(std::string_view text,
                                              ScreenKeyboardLayout layout = ScreenKeyboardLayout::Default,
                                              bool autocorrect = true, bool multiline = false,
                                              bool secure = false, bool alert = false);
  // The keyboard opened last, while it is visible; null otherwise.
  static std::shared_ptr<ScreenKeyboard> Current();
  static void Reset();

  ScreenKeyboardStatus Status() const { return status_; }
  bool Active() const { return status_ == ScreenKeyboardStatus::Visible; }
  ScreenKeyboardLayout Layout() const { return layout_; }
  bool Multiline() const { return multiline_; }
  bool Secure() const { return secure_; }
  bool Autocorrect() const { return autocorrect_; }
  bool Alert() const { return alert_; }

  // The text typed so far; the user (or a script) edits it while visible.
  std::string text;

  // Script: the user ends the keyboard with `status` (not Visible) and `finalText`.
  void Finish(ScreenKeyboardStatus status, std::string_view finalText);

 private:
  ScreenKeyboardStatus status_ = ScreenKeyboardStatus::Visible;
  ScreenKeyboardLayout layout_ = ScreenKeyboardLayout::Default;
  bool autocorrect_ = true;
  bool multiline_ = false;
  bool secure_ = false;
  bool alert_ = false;
};

}  // namespace engine
