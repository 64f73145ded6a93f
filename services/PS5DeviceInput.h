/*
 * Declares the pad source that follows the active device and holds no fields of its own.
 */
#pragma once

#include "services/PSInputBase.h"

namespace Tolvane::PS5 {

// Reads whichever device of the input-device package is active at each call.
class PS5DeviceInput final : public PSInputBase {
 public:
  // Does nothing, because no key or axis names need preparing. The pad's player index is therefore
  // ignored, and instances made for different pads all read the same active device.
  void Init(GamePad&) override {}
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
  bool TouchPadButton() override;
};

}  // namespace Tolvane::PS5
