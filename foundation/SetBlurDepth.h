#pragma once

#include "engine/core/Component.h"

// Retired: scenes that still carry it are told to drop it.
class SetBlurDepth : public engine::Component {
 protected:
  void OnStart() override;
};
