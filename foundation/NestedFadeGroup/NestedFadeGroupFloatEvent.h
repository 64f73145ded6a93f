#pragma once

#include "engine/ui/UiEventOf.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace Tolvane {

// Raises `onAlphaChanged` with every new total. Scene data lists its listeners under
// "onAlphaChanged"; one without an argument receives the total.
class NestedFadeGroupFloatEvent : public NestedFadeGroupBase {
 public:
  engine::UiEventOf<float> onAlphaChanged;

 protected:
  void OnAlphaChanged(float alpha) override { onAlphaChanged.Invoke(alpha); }
};

}  // namespace Tolvane
