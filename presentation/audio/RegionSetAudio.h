#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Shape2D;
class Snapshot;
}  // namespace engine

// A trigger region that blends atmosphere and environment snapshots once when something enters
// and once when it leaves. Any object counts.
class RegionSetAudio : public engine::Component {
 public:
  engine::Ref<engine::Snapshot> atmosSnapshotEnter;
  engine::Ref<engine::Snapshot> enviroSnapshotEnter;
  engine::Ref<engine::Snapshot> atmosSnapshotExit;
  engine::Ref<engine::Snapshot> enviroSnapshotExit;
  float transitionTime = 0.0f;
  bool entered = false;

 protected:
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerStay(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  void Enter();
};
