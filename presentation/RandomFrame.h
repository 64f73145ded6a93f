#pragma once

#include "engine/core/Component.h"

// Kept so old scene data still loads; it only says what replaces it.
class RandomFrame : public engine::Component {
 protected:
  void OnStart() override;
};
