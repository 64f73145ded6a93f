#pragma once

#include "engine/core/Component.h"

// Makes its object's canvas group transparent before the first frame.
class ZeroAlphaOnStart : public engine::Component {
 public:
  void OnStart() override;
};
