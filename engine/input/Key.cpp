/*
 * Translates between key numbers and their names in both directions, from tables filled once on
 * first use. Add enters each key's name in an array indexed by number and in a map keyed by the
 * lower-cased name. KeyName and IsValidKey read the array, while ParseKey searches the map and
 * then falls back to a number. An empty array entry marks a number that names no key, so validity
 * and naming cannot disagree.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Parse.h"

namespace engine {

namespace {

struct KeyNamed {
  Key key;
  const char* name;
};

// Keys named one by one; the regular runs (digits, letters, function keys, mouse and joystick
// buttons) are generated in KeyTables. A key in neither place has no name, so IsValidKey refuses
// its number.
constexpr KeyNamed Fixed[] = {
    {Key::None, "None"}, {Key::Backspace, "Backspace"}, {Key::Tab, "Tab"}, {Key::Clear, "Clear"},
    {Key::Return, "Return"}, {Key::Pause, "Pause"}, {Key::Escape, "Escape"}, {Key::Space, "Space"},
    {Key::Exclaim, "Exclaim"}, {Key::DoubleQuote, "DoubleQuote"}, {Key::Hash, "Hash"},
    {Key::Dollar, "Dollar"}, {Key::Percent, "Percent"}, {Key::Ampersand, "Ampersand"},
    {Key::Quote, "Quote"}, {Key::LeftParen, "LeftParen"}, {Key::RightParen, "RightParen"},
    {Key::Asterisk, "Asterisk"}, {Key::Plus, "Plus"}, {Key::Comma, "Comma"}, {Key::Minus, "Minus"},
    {Key::Period, "Period"}, {Key::Slash, "Slash"}, {Key::Colon, "Colon"},
    {Key::Semicolon, "Semicolon"}, {Key::Less, "Less"}, {Key::Equals, "Equals"},
    {Key::Greater, "Greater"}, {Key::Question, "Question"}, {Key::At, "At"},
    {Key::LeftBracket, "LeftBracket"}, {Key::Backslash, "Backslash"},
    {Key::RightBracket, "RightBracket"}, {Key::Caret, "Caret"}, {Key::Underscore, "Underscore"},
    {Key::BackQuote, "BackQuote"}, {Key::LeftCurlyBracket, "LeftCurlyBracket"}, {Key::Pipe, "Pipe"},
    {Key::RightCurlyBracket, "RightCurlyBracket"}, {Key::Tilde, "Tilde"}, {Key::Delete, "Delete"},
    {Key::KeypadPeriod, "KeypadPeriod"}, {Key::KeypadDivide, "KeypadDivide"},
    {Key::KeypadMultiply, "KeypadMultiply"}, {Key::KeypadMinus, "KeypadMinus"},
    {Key::KeypadPlus, "KeypadPlus"}, {Key::KeypadEnter, "KeypadEnter"},
    {Key::KeypadEquals, "KeypadEquals"}, {Key::UpArrow, "UpArrow"}, {Key::DownArrow, "DownArrow"},
    {Key::RightArrow, "RightArrow"}, {Key::LeftArrow, "LeftArrow"}, {Key::Insert, "Insert"},
    {Key::Home, "Home"}, {Key::End, "End"}, {Key::PageUp, "PageUp"}, {Key::PageDown, "PageDown"},
    {Key::Numlock, "Numlock"}, {Key::CapsLock, "CapsLock"}, {Key::ScrollLock, "ScrollLock"},
    {Key::RightShift, "RightShift"}, {Key::LeftShift, "LeftShift"},
    {Key::RightControl, "RightControl"}, {Key::LeftControl, "LeftControl"},
    {Key::RightAlt, "RightAlt"}, {Key::LeftAlt, "LeftAlt"}, {Key::RightCommand, "RightCommand"},
    {Key::LeftCommand, "LeftCommand"}, {Key::LeftWindows, "LeftWindows"},
    {Key::RightWindows, "RightWindows"}, {Key::AltGr, "AltGr"}, {Key::Help, "Help"},
    {Key::Print, "Print"}, {Key::SysReq, "SysReq"}, {Key::Break, "Break"}, {Key::Menu, "Menu"},
};

std::string KeyLower(std::string_view text) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF, which a signed char gives for bytes above 127.
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct KeyTables {
  std::array<std::string, KeyCount> names;
  std::unordered_map<std::string, Key> byLowerName;

  // The number must lie in 0..KeyCount-1, as the array write is unchecked. The map is filled first
  // because the name is moved away afterwards. emplace keeps the first key entered under a
  // spelling.
  void Add(int number, std::string name) {
    byLowerName.emplace(KeyLower(name), static_cast<Key>(number));
    names[static_cast<std::size_t>(number)] = std::move(name);
  }

  KeyTables() {
    for (const KeyNamed& n : Fixed) Add(static_cast<int>(n.key), n.name);
    for (int i = 0; i < 10; ++i) {
      Add(static_cast<int>(Key::Alpha0) + i, "Alpha" + std::to_string(i));
      Add(static_cast<int>(Key::Keypad0) + i, "Keypad" + std::to_string(i));
    }
    // The enum numbers letters by their lower-case ASCII codes but they are named in upper case:
    // 97 becomes "A".
    for (int i = 0; i < 26; ++i) Add(static_cast<int>(Key::A) + i, std::string(1, char('A' + i)));
    for (int i = 0; i < 15; ++i) Add(static_cast<int>(Key::F1) + i, "F" + std::to_string(i + 1));
    for (int i = 0; i < 7; ++i) Add(static_cast<int>(Key::Mouse0) + i, "Mouse" + std::to_string(i));
    for (int s = 0; s <= JoystickSlots; ++s) {
      for (int n = 0; n < JoystickButtons; ++n) {
        // Slot 2, button 5 is 330 + 40 + 5 = 375, "Joystick2Button5"; the last, slot 8 button 19,
        // is 509, the final array entry.
        const int number = static_cast<int>(JoystickButtonKey(s, n));
        Add(number, s == 0 ? "JoystickButton" + std::to_string(n)
                           : "Joystick" + std::to_string(s) + "Button" + std::to_string(n));
      }
    }
    // The any-joystick buttons also answer to slot 0 written out.
    for (int n = 0; n < JoystickButtons; ++n) {
      // Added to the lookup only, so key 333 parses from "Joystick0Button3" but is still named
      // "JoystickButton3".
      byLowerName.emplace("joystick0button" + std::to_string(n), JoystickButtonKey(0, n));
    }
  }
};

const KeyTables& KeyTable() {
  // Built on the first call, so callers running during static initialisation also get full tables.
  static const KeyTables tables;
  return tables;
}

}  // namespace

bool IsValidKey(int number) {
  if (number < 0 || number >= KeyCount) return false;
  // Gaps in the numbering, such as 314 or 320..322, have empty names and are refused.
  return number == 0 || !KeyTable().names[static_cast<std::size_t>(number)].empty();
}

std::string KeyName(Key key) {
  const int number = static_cast<int>(key);
  if (number < 0 || number >= KeyCount) return {};
  return KeyTable().names[static_cast<std::size_t>(number)];
}

std::optional<Key> ParseKey(std::string_view text) {
  const auto& byName = KeyTable().byLowerName;
  if (auto it = byName.find(KeyLower(text)); it != byName.end()) return it->second;
  // Names come first, then key numbers: "13" gives Return, and "8" gives Backspace, not the digit
  // key Alpha8.
  if (auto number = ParseInt(text); number && IsValidKey(*number)) return static_cast<Key>(*number);
  return std::nullopt;
}

}  // namespace engine
