#pragma once

#include "engine/core/Component.h"

// A charm icon's place in the equipped row, 1-based; the row's next-notch dot carries one too.
class CharmItem final : public engine::Component {
 public:
  int listNumber = 0;

  int GetListNumber() const { return listNumber; }
  void SetListNumber(int newNumber) { listNumber = newNumber; }
};
