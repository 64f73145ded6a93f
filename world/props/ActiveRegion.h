#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxShape;
}  // namespace engine

// A region that wakes the sleeping objects (their FSMActivator) that enter it. The staggered
// wake-up runs on the region, so it ends early if the region is switched off.
class ActiveRegion : public engine::Component {
 public:
  bool verboseMode = false;
  bool staggeredActivation = true;
  engine::Ref<engine::BoxShape> activeRegion;

 protected:
  void OnTriggerBegin(engine::Shape2D& other) override;
};
