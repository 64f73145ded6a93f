#pragma once

// A component on a debris template that prepares each fresh piece a breakable makes from it.
class IExternalDebris {
 public:
  virtual ~IExternalDebris() = default;
  virtual void InitExternalDebris() = 0;
};
