#pragma once

#include "engine/core/Component.h"

// On a template: whether each copy made for a new pool is woken once (activated and at once
// deactivated) so that its creation steps run while the pool is built.
class ObjectPoolSetting final : public engine::Component {
 public:
  bool awakeForPoolCreation = true;

  bool AwakeForPoolCreation() const noexcept { return awakeForPoolCreation; }
};
