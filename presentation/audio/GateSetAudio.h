#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Shape2D;
class Snapshot;
}  // namespace engine

// A scene gate's trigger that blends atmosphere and environment snapshots when the hero (tag
// "Player") passes into it.
class GateSetAudio : public engine::Component {
 public:
  engine::Ref<engine::Snapshot> atmosSnapshot;
  engine::Ref<engine::Snapshot> enviroSnapshot;
  float transitionTime = 0.0f;

 protected:
  void OnTriggerBegin(engine::Shape2D& other) override;
};
