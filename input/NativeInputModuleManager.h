#pragma once

#include "engine/core/Component.h"

// Sets the input package's native-input switches from the stored controller settings, at
// creation, before the package sets up (it reads them once, at its first input update). The
// package's manager is process-wide here, so there is always one to set.
class NativeInputModuleManager : public engine::Component {
 public:
  void OnCreate() override;
};
