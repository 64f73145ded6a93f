#pragma once

#include "engine/core/Component.h"

// Retired: a room still holding one is told to remove it.
class GradeZone : public engine::Component {
 protected:
  void OnStart() override;
};
