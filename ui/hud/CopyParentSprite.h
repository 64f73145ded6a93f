#pragma once

#include "engine/core/Component.h"

// At start, its sprite renderer takes the sprite of its parent's.
class CopyParentSprite final : public engine::Component {
 protected:
  void OnStart() override;
};
