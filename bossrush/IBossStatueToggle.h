#pragma once

class BossStatue;

// A statue's version switch: told its statue, then whether the alternate version may be chosen.
class IBossStatueToggle {
 public:
  virtual ~IBossStatueToggle() = default;

  virtual void SetOwner(BossStatue* statue) = 0;
  virtual void SetState(bool value) = 0;
};
