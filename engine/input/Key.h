#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Keys of direct input. The numbers are stored interface (settings and scene data keep them):
// printable keys use their ASCII code, the rest sit above 255. Joystick buttons are
// 330 + 20 × slot + n for button n (0..19) of joystick slot 1..8; slot 0 (330 + n) means
// "button n of any joystick". Mouse buttons 0..6 are the keys 323..329.
enum class Key : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Clear = 12,
  Return = 13,
  Pause = 19,
  Escape = 27,
  Space = 32,
  Exclaim = 33,
  DoubleQuote = 34,
  Hash = 35,
  Dollar = 36,
  Percent = 37,
  Ampersand = 38,
  Quote = 39,
  LeftParen = 40,
  RightParen = 41,
  Asterisk = 42,
  Plus = 43,
  Comma = 44,
  Minus = 45,
  Period = 46,
  Slash = 47,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Colon = 58,
  Semicolon = 59,
  Less = 60,
  Equals = 61,
  Greater = 62,
  Question = 63,
  At = 64,
  LeftBracket = 91,
  Backslash = 92,
  RightBracket = 93,
  Caret = 94,
  Underscore = 95,
  BackQuote = 96,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  LeftCurlyBracket = 123,
  Pipe = 124,
  RightCurlyBracket = 125,
  Tilde = 126,
  Delete = 127,
  Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod = 266,
  KeypadDivide = 267,
  KeypadMultiply = 268,
  KeypadMinus = 269,
  KeypadPlus = 270,
  KeypadEnter = 271,
  KeypadEquals = 272,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Insert = 277,
  Home = 278,
  End = 279,
  PageUp = 280,
  PageDown = 281,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
  Numlock = 300,
  CapsLock = 301,
  ScrollLock = 302,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
  RightCommand = 309,
  LeftCommand = 310,
  LeftWindows = 311,
  RightWindows = 312,
  AltGr = 313,
  Help = 315,
  Print = 316,
  SysReq = 317,
  Break = 318,
  Menu = 319,
  Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
  JoystickButton0 = 330,
  Joystick1Button0 = 350,
  Joystick8Button19 = 509,
};

constexpr int KeyCount = 510;
constexpr int JoystickSlots = 8;
constexpr int JoystickButtons = 20;

// Button n (0..19) of joystick slot s (1..8, or 0 for any joystick); None when out of range.
constexpr Key JoystickButtonKey(int slot, int button) {
  if (slot < 0 || slot > JoystickSlots || button < 0 || button >= JoystickButtons) return Key::None;
  return static_cast<Key>(330 + 20 * slot + button);
}

// The stored name ("Space", "KeypadEnter", "Joystick2Button5", "JoystickButton3"); the empty
// text for a number that names no key.
std::string KeyName(Key key);
// Case-insensitive; also takes "Joystick0Button{n}" for the any-joystick buttons and a
// decimal key number. Nullopt for a text that names no key.
[[nodiscard]] std::optional<Key> ParseKey(std::string_view text);
bool IsValidKey(int number);

}  // namespace engine
