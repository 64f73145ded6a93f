#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/Key.h"

namespace engine {

// The action package's keys. The numbers are ours and are what a stored text may hold in
// place of a name; the names are stored interface (settings keep them). Shift, Alt, Command
// and Control stand for either side.
enum class InputKey : int {
  None = 0,
  Shift, Alt, Command, Control,
  LeftShift, LeftAlt, LeftCommand, LeftControl,
  RightShift, RightAlt, RightCommand, RightControl,
  Escape,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Key0, Key1, Key2, Key3, Key4, Key5, Key6, Key7, Key8, Key9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Backquote, Minus, Equals, Backspace, Tab, LeftBracket, RightBracket, Backslash, Semicolon,
  Quote, Return, Comma, Period, Slash, Space, Insert, Delete, Home, End, PageUp, PageDown,
  LeftArrow, UpArrow, RightArrow, DownArrow,
  Pad0, Pad1, Pad2, Pad3, Pad4, Pad5, Pad6, Pad7, Pad8, Pad9,
  Numlock, PadDivide, PadMultiply, PadMinus, PadPlus, PadEnter, PadPeriod, CapsLock, Menu,
  Count  // not a key
};

// "UpArrow", "Key0", "Pad0", "PadEnter", "LeftBracket"; "None" for a number out of range.
std::string InputKeyName(InputKey key);
// Exact names first, then any letter case, then a decimal key number.
[[nodiscard]] std::optional<InputKey> ParseInputKey(std::string_view text);
bool IsModifier(InputKey key);
// The direct-input keys that make this key held (either side for the generic modifiers).
std::span<const Key> DirectKeysOf(InputKey key);

}  // namespace engine
