#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SoundSource;
}

// A pooled sound: plays its source when switched on and gives its object back to the pool
// once the source has stopped.
class PlayAudioAndRecycle : public engine::Component {
 public:
  engine::Ref<engine::SoundSource> audioSource;

 protected:
  void OnEnable() override;
  void OnFrame() override;
};
