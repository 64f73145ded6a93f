/*
 * Converts mouse buttons to and from their stored names and to direct-input button numbers, using
 * one name array indexed by the enum value.
 */
#include "engine/input/InputMouse.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/core/Parse.h"

namespace engine {

namespace {

constexpr int InputMouseCount = static_cast<int>(InputMouse::Count);
// Must follow the enum's order. A name left out would leave a null pointer at the end of the
// array.
constexpr std::array<const char*, InputMouseCount> Names = {
    "None", "LeftButton", "RightButton", "MiddleButton", "Button4",
    "Button5", "Button6", "Button7", "Button8", "Button9"};

bool InputMouseEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string InputMouseName(InputMouse button) {
  const int i = static_cast<int>(button);
  return i >= 0 && i < InputMouseCount ? Names[static_cast<std::size_t>(i)] : "None";
}

std::optional<InputMouse> ParseInputMouse(std::string_view text) {
  for (int i = 0; i < InputMouseCount; ++i) {
    if (text == Names[static_cast<std::size_t>(i)]) return static_cast<InputMouse>(i);
  }
  // A second pass, so an exact match anywhere in the list beats one that differs in case. Numbers
  // come last: "4" gives Button4.
  for (int i = 0; i < InputMouseCount; ++i) {
    if (InputMouseEqualNoCase(text, Names[static_cast<std::size_t>(i)])) return static_cast<InputMouse>(i);
  }
  if (auto number = ParseInt(text); number && *number >= 0 && *number < InputMouseCount) {
    return static_cast<InputMouse>(*number);
  }
  return std::nullopt;
}

int DirectMouseButtonOf(InputMouse button) {
  const int i = static_cast<int>(button);
  // LeftButton (1) becomes 0 and Button7 (7) becomes 6; None, Button8 and Button9 give -1.
  if (i < 1 || i > 7) return -1;
  return i - 1;
}

}  // namespace engine
