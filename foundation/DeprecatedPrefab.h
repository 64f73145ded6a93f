#pragma once

#include "engine/core/Component.h"

// Marks a template kept only for old scene data; it switches itself off when it starts.
class DeprecatedPrefab final : public engine::Component {
 protected:
  void OnStart() override;
};
