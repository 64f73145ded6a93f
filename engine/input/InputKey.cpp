/*
 * Maps the action package's keys to their stored names and to the direct-input keys behind them. A
 * single constant table, built on first use, serves every lookup: by number for names and key
 * lists, by text through an exact and a lower-case map for parsing. Each number below Count needs
 * its Set call in the table's constructor, because lookups by number return the entry without
 * testing whether it was filled.
 */
#include "engine/input/InputKey.h"

#include <array>
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Parse.h"

namespace engine {

namespace {

constexpr int Count = static_cast<int>(InputKey::Count);

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values, which a plain char may hold for bytes above 127,
  // hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct Entry {
  std::string name;
  std::vector<Key> keys;
};

struct Tables {
  std::array<Entry, Count> entries;
  std::unordered_map<std::string, InputKey> exact;
  std::unordered_map<std::string, InputKey> lower;

  // The maps copy the name before it is moved into the entry, so the entry must be written last.
  // emplace keeps the first key when two names collide.
  void Set(InputKey key, std::string name, std::vector<Key> keys) {
    const auto i = static_cast<std::size_t>(key);
    exact.emplace(name, key);
    lower.emplace(Lower(name), key);
    entries[i] = Entry{std::move(name), std::move(keys)};
  }
  // Works only inside a run of consecutive enum values, such as F1 to F12 or A to Z; both InputKey
  // and Key must keep those runs unbroken.
  static InputKey Off(InputKey base, int i) {
    return static_cast<InputKey>(static_cast<int>(base) + i);
  }
  static Key Off(Key base, int i) { return static_cast<Key>(static_cast<int>(base) + i); }

  Tables() {
    Set(InputKey::None, "None", {});
    Set(InputKey::Shift, "Shift", {Key::LeftShift, Key::RightShift});
    // AltGr counts as a right Alt, so it is listed here and under RightAlt.
    Set(InputKey::Alt, "Alt", {Key::LeftAlt, Key::RightAlt, Key::AltGr});
    // Windows keys hold Command as well, on their own side for LeftCommand and RightCommand.
    Set(InputKey::Command, "Command", {Key::LeftCommand, Key::RightCommand, Key::LeftWindows,
                                       Key::RightWindows});
    Set(InputKey::Control, "Control", {Key::LeftControl, Key::RightControl});
    Set(InputKey::LeftShift, "LeftShift", {Key::LeftShift});
    Set(InputKey::LeftAlt, "LeftAlt", {Key::LeftAlt});
    Set(InputKey::LeftCommand, "LeftCommand", {Key::LeftCommand, Key::LeftWindows});
    Set(InputKey::LeftControl, "LeftControl", {Key::LeftControl});
    Set(InputKey::RightShift, "RightShift", {Key::RightShift});
    Set(InputKey::RightAlt, "RightAlt", {Key::RightAlt, Key::AltGr});
    Set(InputKey::RightCommand, "RightCommand", {Key::RightCommand, Key::RightWindows});
    Set(InputKey::RightControl, "RightControl", {Key::RightControl});
    Set(InputKey::Escape, "Escape", {Key::Escape});
    for (int i = 0; i < 12; ++i) {
      // i = 0 gives "F1" and i = 11 gives "F12", so the name is one ahead of the offset; the digit
      // loop below starts at 0 and needs no shift.
      Set(Off(InputKey::F1, i), "F" + std::to_string(i + 1), {Off(Key::F1, i)});
    }
    for (int i = 0; i < 10; ++i) {
      Set(Off(InputKey::Key0, i), "Key" + std::to_string(i), {Off(Key::Alpha0, i)});
      Set(Off(InputKey::Pad0, i), "Pad" + std::to_string(i), {Off(Key::Keypad0, i)});
    }
    for (int i = 0; i < 26; ++i) Set(Off(InputKey::A, i), std::string(1, char('A' + i)), {Off(Key::A, i)});
    Set(InputKey::Backquote, "Backquote", {Key::BackQuote});
    Set(InputKey::Minus, "Minus", {Key::Minus});
    Set(InputKey::Equals, "Equals", {Key::Equals});
    Set(InputKey::Backspace, "Backspace", {Key::Backspace});
    Set(InputKey::Tab, "Tab", {Key::Tab});
    Set(InputKey::LeftBracket, "LeftBracket", {Key::LeftBracket});
    Set(InputKey::RightBracket, "RightBracket", {Key::RightBracket});
    Set(InputKey::Backslash, "Backslash", {Key::Backslash});
    Set(InputKey::Semicolon, "Semicolon", {Key::Semicolon});
    Set(InputKey::Quote, "Quote", {Key::Quote});
    Set(InputKey::Return, "Return", {Key::Return});
    Set(InputKey::Comma, "Comma", {Key::Comma});
    Set(InputKey::Period, "Period", {Key::Period});
    Set(InputKey::Slash, "Slash", {Key::Slash});
    Set(InputKey::Space, "Space", {Key::Space});
    Set(InputKey::Insert, "Insert", {Key::Insert});
    Set(InputKey::Delete, "Delete", {Key::Delete});
    Set(InputKey::Home, "Home", {Key::Home});
    Set(InputKey::End, "End", {Key::End});
    Set(InputKey::PageUp, "PageUp", {Key::PageUp});
    Set(InputKey::PageDown, "PageDown", {Key::PageDown});
    Set(InputKey::LeftArrow, "LeftArrow", {Key::LeftArrow});
    Set(InputKey::UpArrow, "UpArrow", {Key::UpArrow});
    Set(InputKey::RightArrow, "RightArrow", {Key::RightArrow});
    Set(InputKey::DownArrow, "DownArrow", {Key::DownArrow});
    Set(InputKey::Numlock, "Numlock", {Key::Numlock});
    Set(InputKey::PadDivide, "PadDivide", {Key::KeypadDivide});
    Set(InputKey::PadMultiply, "PadMultiply", {Key::KeypadMultiply});
    Set(InputKey::PadMinus, "PadMinus", {Key::KeypadMinus});
    Set(InputKey::PadPlus, "PadPlus", {Key::KeypadPlus});
    Set(InputKey::PadEnter, "PadEnter", {Key::KeypadEnter});
    Set(InputKey::PadPeriod, "PadPeriod", {Key::KeypadPeriod});
    Set(InputKey::CapsLock, "CapsLock", {Key::CapsLock});
    Set(InputKey::Menu, "Menu", {Key::Menu});
  }
};

// The table lives until program exit, so the spans handed out by DirectKeysOf stay valid.
const Tables& InputKeyTable() {
  static const Tables tables;
  return tables;
}

}  // namespace

std::string InputKeyName(InputKey key) {
  const int i = static_cast<int>(key);
  if (i < 0 || i >= Count) return "None";
  return InputKeyTable().entries[static_cast<std::size_t>(i)].name;
}

// Names win over numbers. The digit keys are named "Key0" to "Key9", so the text "7" matches no
// name and is read as key number 7, which is LeftCommand. Numbers from Count up and negative ones
// give nullopt.
std::optional<InputKey> ParseInputKey(std::string_view text) {
  const Tables& t = InputKeyTable();
  if (auto it = t.exact.find(std::string(text)); it != t.exact.end()) return it->second;
  if (auto it = t.lower.find(Lower(text)); it != t.lower.end()) return it->second;
  if (auto number = ParseInt(text); number && *number >= 0 && *number < Count) {
    return static_cast<InputKey>(*number);
  }
  return std::nullopt;
}

// Depends on the enum order: the modifiers fill 1 (Shift) to 12 (RightControl) without a gap, so a
// new key must not be put between them.
bool IsModifier(InputKey key) {
  return key >= InputKey::Shift && key <= InputKey::RightControl;
}

std::span<const Key> DirectKeysOf(InputKey key) {
  const int i = static_cast<int>(key);
  // Count itself is refused too, as it has no entry. None is in range and has an empty key list,
  // so both cases yield an empty span.
  if (i < 0 || i >= Count) return {};
  return InputKeyTable().entries[static_cast<std::size_t>(i)].keys;
}

}  // namespace engine
