#pragma once

#include "engine/core/Event.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace Tolvane {

// Raises `onAlphaChanged` with every new total.
class NestedFadeGroupFloatEvent : public NestedFadeGroupBase {
 public:
  engine::Event<float> onAlphaChanged;

 protected:
  void OnAlphaChanged(float alpha) override { onAlphaChanged.Raise(alpha); }
};

}  // namespace Tolvane
