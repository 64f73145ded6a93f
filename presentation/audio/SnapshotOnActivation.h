#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Snapshot;
}

// Blends one snapshot while its object is switched on and another when it is switched off.
class SnapshotOnActivation : public engine::Component {
 public:
  engine::Ref<engine::Snapshot> activationSnapshot;
  engine::Ref<engine::Snapshot> deactivationSnapshot;
  float transitionTime = 0.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
