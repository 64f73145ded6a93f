#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Snapshot;
}

// Sets a room's mix as the scene starts.
class SetSceneAudio : public engine::Component {
 public:
  engine::Ref<engine::Snapshot> atmosSnapshot;
  engine::Ref<engine::Snapshot> enviroSnapshot;
  engine::Ref<engine::Snapshot> actorSnapshot;
  float transitionTime = 0.0f;

 protected:
  void OnStart() override;
};
