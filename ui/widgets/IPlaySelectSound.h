#pragma once

// A menu entry whose next select can be made silent: whoever selects it in code and wants no
// sound sets the switch just before; the select clears it.
class IPlaySelectSound {
 public:
  virtual ~IPlaySelectSound() = default;
  virtual bool DontPlaySelectSound() const = 0;
  virtual void DontPlaySelectSound(bool value) = 0;
};
