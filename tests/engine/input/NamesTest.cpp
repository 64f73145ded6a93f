/*
 * Pins the names and numbers of keys, input keys, mouse buttons and control types. Tables of pairs
 * are turned from value to text and back, so a change in one direction alone makes a row fail.
 * Other checks pass text that must be refused, which the parsers answer with an empty optional.
 * Numbers are checked too, because the parsers for keys, input keys and control types also accept
 * digits as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputControlType.h"
#include "engine/input/InputKey.h"
#include "engine/input/InputMouse.h"
#include "engine/input/Key.h"

namespace {

using engine::Key;

// Pairs the numeric value of a Key with the exact text, letter case included, that KeyName has to
// return.
struct KeyRow {
  int number;
  const char* name;
};

// Numbers worked out from the layout: ASCII for printable keys, 330 + 20 s + n for joysticks.
const KeyRow KeyRows[] = {
    {8, "Backspace"},        {13, "Return"},           {27, "Escape"},          {32, "Space"},
    {39, "Quote"},           {48, "Alpha0"},           {59, "Semicolon"},       {98, "B"},
    {122, "Z"},              {258, "Keypad2"},         {264, "Keypad8"},        {271, "KeypadEnter"},
    {273, "UpArrow"},        {276, "LeftArrow"},       {278, "Home"},           {279, "End"},
    {319, "Menu"},           {323, "Mouse0"},          {330, "JoystickButton0"}, {349, "JoystickButton19"},
    {350, "Joystick1Button0"}, {365, "Joystick1Button15"}, {370, "Joystick2Button0"},
    {397, "Joystick3Button7"}, {509, "Joystick8Button19"},
};

TEST(KeyNames, TableReadsBothWays) {
  for (const KeyRow& row : KeyRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(engine::KeyName(static_cast<Key>(row.number)), row.name);
    auto parsed = engine::ParseKey(row.name);
    // Reading *parsed from an empty optional is undefined, so a name that fails to parse ends the
    // test here.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(static_cast<int>(*parsed), row.number);
  }
}

TEST(KeyNames, JoystickButtonKeysFollowTheSlotFormula) {
  for (int slot = 0; slot <= 8; ++slot) {
    for (int n : {0, 7, 19}) {
      // Packs both loop values into one number for the failure message: slot 2 with button 7 shows
      // as 207.
      SCOPED_TRACE(slot * 100 + n);
      // Slot 3 with button 7 gives 330 + 60 + 7 = 397, the Joystick3Button7 row of the table
      // above.
      EXPECT_EQ(static_cast<int>(engine::JoystickButtonKey(slot, n)), 330 + 20 * slot + n);
    }
  }
  EXPECT_EQ(engine::JoystickButtonKey(9, 0), Key::None);
  // Buttons stop at 19. The bare formula would give 330 + 20 + 20 = 370 here, which is
  // Joystick2Button0, so the range check keeps one slot from running into the next.
  EXPECT_EQ(engine::JoystickButtonKey(1, 20), Key::None);
}

TEST(KeyNames, ParsingIgnoresLetterCaseAndTakesNumbers) {
  // Slot 0 may be written with its digit or without it: Joystick0Button3 is 333 and
  // JoystickButton4 is 334. The text "0" parses successfully to number 0, which is different from
  // an empty result.
  const std::pair<const char*, int> cases[] = {
      {"joystick1button0", 350}, {"JOYSTICK2BUTTON5", 375}, {"Joystick0Button3", 333},
      {"jOyStIcKbUtToN4", 334},  {"space", 32},            {"keypadenter", 271},
      {"350", 350},              {"13", 13},                {"0", 0},
  };
  for (const auto& [text, number] : cases) {
    SCOPED_TRACE(text);
    auto parsed = engine::ParseKey(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(static_cast<int>(*parsed), number);
  }
  // Being a number is not enough: 314 is refused although 350 is accepted, because the number must
  // belong to a key. Slot 9 and button 20 are each one past the end of their range.
  for (const char* bad : {"", "Joystick9Button0", "Joystick1Button20", "NotAKey", "314", "-1", "1000"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(engine::ParseKey(bad).has_value());
  }
}

TEST(InputKeyNames, NamesRoundTripAndNumbersParse) {
  using engine::InputKey;
  const std::pair<InputKey, const char*> rows[] = {
      {InputKey::None, "None"},       {InputKey::UpArrow, "UpArrow"},   {InputKey::Key0, "Key0"},
      {InputKey::Key9, "Key9"},       {InputKey::Pad0, "Pad0"},         {InputKey::PadEnter, "PadEnter"},
      {InputKey::LeftBracket, "LeftBracket"}, {InputKey::RightBracket, "RightBracket"},
      {InputKey::Z, "Z"},             {InputKey::Tab, "Tab"},           {InputKey::Return, "Return"},
      {InputKey::Escape, "Escape"},   {InputKey::F12, "F12"},           {InputKey::Numlock, "Numlock"},
      {InputKey::LeftCommand, "LeftCommand"},
  };
  for (const auto& [key, name] : rows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(engine::InputKeyName(key), name);
    // Comparing an optional with a plain value is false when the optional is empty, so a failed
    // parse shows up here without a separate has_value check.
    EXPECT_EQ(engine::ParseInputKey(name), key);
    // A stored number reads as the key of that number.
    EXPECT_EQ(engine::ParseInputKey(std::to_string(static_cast<int>(key))), key);
  }
  EXPECT_EQ(engine::ParseInputKey("uparrow"), InputKey::UpArrow);
  // A mouse button name is not an input key name; the two parsers keep separate vocabularies. The
  // next line shows that spaces inside a name are not skipped.
  EXPECT_FALSE(engine::ParseInputKey("LeftButton").has_value());
  EXPECT_FALSE(engine::ParseInputKey("Left Bracket").has_value());
  EXPECT_FALSE(engine::ParseInputKey("9999").has_value());
}

TEST(InputMouseNames, NamesRoundTrip) {
  using engine::InputMouse;
  const std::pair<InputMouse, const char*> rows[] = {
      {InputMouse::None, "None"}, {InputMouse::LeftButton, "LeftButton"},
      {InputMouse::RightButton, "RightButton"}, {InputMouse::MiddleButton, "MiddleButton"},
      {InputMouse::Button4, "Button4"}, {InputMouse::Button9, "Button9"},
  };
  for (const auto& [button, name] : rows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(engine::InputMouseName(button), name);
    EXPECT_EQ(engine::ParseInputMouse(name), button);
  }
  EXPECT_EQ(engine::DirectMouseButtonOf(InputMouse::LeftButton), 0);
  // Direct button indexes count from 0, so Button4 is index 3. None has no index and gives -1.
  EXPECT_EQ(engine::DirectMouseButtonOf(InputMouse::Button4), 3);
  EXPECT_EQ(engine::DirectMouseButtonOf(InputMouse::None), -1);
  EXPECT_FALSE(engine::ParseInputMouse("Z").has_value());
}

TEST(ControlTypeNames, StoredNumbersAndNames) {
  using engine::InputControlType;
  // The literal numbers make a renumbered control type fail even when its name still reads
  // correctly both ways.
  const std::tuple<InputControlType, int, const char*> rows[] = {
      {InputControlType::None, 0, "None"},          {InputControlType::LeftStickUp, 1, "LeftStickUp"},
      {InputControlType::DPadRight, 14, "DPadRight"}, {InputControlType::LeftTrigger, 15, "LeftTrigger"},
      {InputControlType::RightBumper, 18, "RightBumper"}, {InputControlType::Action1, 19, "Action1"},
      {InputControlType::Action4, 22, "Action4"},   {InputControlType::Back, 100, "Back"},
      {InputControlType::Options, 104, "Options"},  {InputControlType::View, 109, "View"},
      {InputControlType::Minus, 114, "Minus"},      {InputControlType::TouchPadButton, 258, "TouchPadButton"},
      {InputControlType::Command, 300, "Command"},
  };
  for (const auto& [type, number, name] : rows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(static_cast<int>(type), number);
    EXPECT_EQ(engine::ControlTypeName(type), name);
    EXPECT_EQ(engine::ParseControlType(name), type);
    EXPECT_EQ(engine::ParseControlType(std::to_string(number)), type);
  }
  // Adding or removing a control type fails here even if the rows above still match, so the count
  // has to change along with the list.
  EXPECT_EQ(engine::AllControlTypes().size(), 33u);
  EXPECT_FALSE(engine::ParseControlType("103").has_value());
  EXPECT_FALSE(engine::ParseControlType("Jump").has_value());
  // A value without a name falls back to its digits. That text does not read back, since
  // ParseControlType refuses "103" above.
  EXPECT_EQ(engine::ControlTypeName(static_cast<InputControlType>(103)), "103");
}

}  // namespace
