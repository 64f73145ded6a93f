/*
 * Maps control types to their names and back, and tells button controls from stick directions. One
 * table drives the list of types, the naming and the parsing, so a control missing from it is not
 * listed, has no name and cannot be parsed. None is kept out of the table and handled separately,
 * which keeps it out of AllControlTypes.
 */
#include "engine/input/InputControlType.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/core/Parse.h"

namespace engine {

namespace {

struct Named {
  InputControlType type;
  const char* name;
};

// The row order is the order of AllControlTypes, and so the order in which a listening action
// tries the controls of a device. The count of 33 is repeated in AllTypes and must change with it,
// as the copy there runs over the size of this table.
constexpr std::array<Named, 33> InputControlTypeTable = {{
    {InputControlType::LeftStickUp, "LeftStickUp"}, {InputControlType::LeftStickDown, "LeftStickDown"},
    {InputControlType::LeftStickLeft, "LeftStickLeft"}, {InputControlType::LeftStickRight, "LeftStickRight"},
    {InputControlType::LeftStickButton, "LeftStickButton"}, {InputControlType::RightStickUp, "RightStickUp"},
    {InputControlType::RightStickDown, "RightStickDown"}, {InputControlType::RightStickLeft, "RightStickLeft"},
    {InputControlType::RightStickRight, "RightStickRight"},
    {InputControlType::RightStickButton, "RightStickButton"}, {InputControlType::DPadUp, "DPadUp"},
    {InputControlType::DPadDown, "DPadDown"}, {InputControlType::DPadLeft, "DPadLeft"},
    {InputControlType::DPadRight, "DPadRight"}, {InputControlType::LeftTrigger, "LeftTrigger"},
    {InputControlType::RightTrigger, "RightTrigger"}, {InputControlType::LeftBumper, "LeftBumper"},
    {InputControlType::RightBumper, "RightBumper"}, {InputControlType::Action1, "Action1"},
    {InputControlType::Action2, "Action2"}, {InputControlType::Action3, "Action3"},
    {InputControlType::Action4, "Action4"}, {InputControlType::Back, "Back"},
    {InputControlType::Start, "Start"}, {InputControlType::Select, "Select"},
    {InputControlType::Options, "Options"}, {InputControlType::Menu, "Menu"},
    {InputControlType::Share, "Share"}, {InputControlType::View, "View"},
    {InputControlType::Plus, "Plus"}, {InputControlType::Minus, "Minus"},
    {InputControlType::TouchPadButton, "TouchPadButton"}, {InputControlType::Command, "Command"},
}};

// Built once on first use and kept for the rest of the program, so the span from AllControlTypes
// does not dangle.
const std::array<InputControlType, 33>& AllTypes() {
  static const std::array<InputControlType, 33> all = [] {
    std::array<InputControlType, 33> out{};
    for (std::size_t i = 0; i < InputControlTypeTable.size(); ++i) out[i] = InputControlTypeTable[i].type;
    return out;
  }();
  return all;
}

// Null means the value is neither None nor in the table; ControlTypeName and ParseControlType both
// use this as their test for a known type.
const char* NameOf(InputControlType type) {
  if (type == InputControlType::None) return "None";
  for (const Named& n : InputControlTypeTable) {
    if (n.type == type) return n.name;
  }
  return nullptr;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::span<const InputControlType> AllControlTypes() { return AllTypes(); }

std::string ControlTypeName(InputControlType type) {
  const char* name = NameOf(type);
  // A type without a name is written as its number. ParseControlType refuses that number, so such
  // text does not turn back into a type.
  return name != nullptr ? std::string(name) : std::to_string(static_cast<int>(type));
}

std::optional<InputControlType> ParseControlType(std::string_view text) {
  if (EqualNoCase(text, "None")) return InputControlType::None;
  for (InputControlType t : AllTypes()) {
    if (EqualNoCase(text, NameOf(t))) return t;
  }
  // Names are tried first, then a number. The number must belong to None or a table row; any other
  // is refused instead of being cast to a type nothing knows.
  if (auto number = ParseInt(text)) {
    const auto type = static_cast<InputControlType>(*number);
    if (NameOf(type) != nullptr) return type;
  }
  return std::nullopt;
}

bool IsButtonControl(InputControlType type) {
  switch (type) {
    case InputControlType::None:
    case InputControlType::LeftStickUp:
    case InputControlType::LeftStickDown:
    case InputControlType::LeftStickLeft:
    case InputControlType::LeftStickRight:
    case InputControlType::RightStickUp:
    case InputControlType::RightStickDown:
    case InputControlType::RightStickLeft:
    case InputControlType::RightStickRight:
      return false;
    // Everything not listed above counts as a button, including triggers and d-pad directions. A
    // new analog direction must be added to the list, or it will be taken for a button.
    default:
      return true;
  }
}

}  // namespace engine
