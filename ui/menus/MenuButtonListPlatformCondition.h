#pragma once

#include <vector>

#include "ui/menus/MenuButtonListCondition.h"
#include "ui/menus/PlatformBoolPair.h"

// Fulfilled as the first row naming the running platform says; `defaultActivation` otherwise.
class MenuButtonListPlatformCondition : public MenuButtonListCondition {
 public:
  std::vector<PlatformBoolPair> platforms;
  bool defaultActivation = true;

  bool IsFulfilled() override;
};
