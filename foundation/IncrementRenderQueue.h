#pragma once

#include "engine/core/Component.h"

// Kept so that scene data naming it still loads; its steps do nothing.
class IncrementRenderQueue final : public engine::Component {
 protected:
  void OnStart() override {}
  void OnFrame() override {}
};
