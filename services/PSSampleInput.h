#pragma once

#include <string>

#include "engine/input/Key.h"
#include "services/PSInputBase.h"

namespace Tolvane::PS5 {

// Reads a pad through direct input: joystick buttons of the pad's joystick slot and the
// project's named axes for that slot.
class PSSampleInput final : public PSInputBase {
 public:
  // Names the keys and axes of joystick playerId + 1.
  void Init(GamePad& pad) override;
  engine::Vec2 GetThumbStickLeft() override;
  engine::Vec2 GetThumbStickRight() override;
  bool GetL3() override;
  bool GetR3() override;
  bool GetOptions() override;
  bool GetCross() override;
  bool GetCircle() override;
  bool GetSquare() override;
  bool GetTriangle() override;
  bool GetDpadRight() override;
  bool GetDpadLeft() override;
  bool GetDpadUp() override;
  bool GetDpadDown() override;
  bool GetR1() override;
  bool GetR2() override;
  bool GetL1() override;
  bool GetL2() override;
  bool TouchPadButton() override { return false; }

  engine::Key optionsBtnKeyCode = engine::Key::None;
  std::string leftStickHorizontalAxis;
  std::string leftStickVerticalAxis;
  std::string rightStickHorizontalAxis;
  std::string rightStickVerticalAxis;
  engine::Key L1BtnKeyCode = engine::Key::None;
  engine::Key R1BtnKeyCode = engine::Key::None;
  std::string L2Axis;
  std::string R2Axis;
  engine::Key L3BtnKeyCode = engine::Key::None;
  engine::Key R3BtnKeyCode = engine::Key::None;
  engine::Key CrossBtnKeyCode = engine::Key::None;
  engine::Key CircleBtnKeyCode = engine::Key::None;
  engine::Key SquareBtnKeyCode = engine::Key::None;
  engine::Key TriangleBtnKeyCode = engine::Key::None;
  std::string DPadRightAxis;
  std::string DPadLeftAxis;
  std::string DPadUpAxis;
  std::string DPadDownAxis;
};

}  // namespace Tolvane::PS5
