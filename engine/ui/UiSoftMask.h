#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades what lies under its object outside its UiRect. Headless it only keeps its settings:
// `hardBlend` switches the soft edge off, `alpha` scales the mask.
class UiSoftMask final : public Component {
 public:
  bool hardBlend = false;
  float alpha = 1.0f;
};

}  // namespace engine
