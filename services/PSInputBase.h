/*
 * Defines the interface through which a pad reads its sticks and buttons, whatever the source
 * behind it. Sticks come back as vectors and everything else, triggers included, as a plain bool.
 */
#pragma once

#include <memory>

#include "engine/core/Vec2.h"

namespace Tolvane::PS5 {

// A forward declaration is enough, since the pad is only passed by reference.
class GamePad;

// The input source of one pad.
class PSInputBase {
 public:
  // Must stay virtual: the factory's unique_ptr deletes derived sources through this base type.
  virtual ~PSInputBase() = default;

  virtual void Init(GamePad& pad) = 0;
  virtual engine::Vec2 GetThumbStickLeft() = 0;
  virtual engine::Vec2 GetThumbStickRight() = 0;
  virtual bool GetL3() = 0;
  virtual bool GetR3() = 0;
  virtual bool GetOptions() = 0;
  virtual bool GetCross() = 0;
  virtual bool GetCircle() = 0;
  virtual bool GetSquare() = 0;
  virtual bool GetTriangle() = 0;
  virtual bool GetDpadRight() = 0;
  virtual bool GetDpadLeft() = 0;
  virtual bool GetDpadUp() = 0;
  virtual bool GetDpadDown() = 0;
  virtual bool GetR1() = 0;
  virtual bool GetR2() = 0;
  virtual bool GetL1() = 0;
  virtual bool GetL2() = 0;
  virtual bool TouchPadButton() = 0;

  // A new source over the input-device package's active device.
  static std::unique_ptr<PSInputBase> GetPSInput();
};

}  // namespace Tolvane::PS5
