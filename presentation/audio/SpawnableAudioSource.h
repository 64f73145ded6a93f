#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SoundSource;
}

// The pooled template of the one-shot sounds: gives its object back to the pool once its
// source is silent, but never within the first frames, so a sound started just after the
// spawn is not cut short.
class SpawnableAudioSource : public engine::Component {
 public:
  static constexpr int32_t MinimumFrames = 5;

  engine::Ref<engine::SoundSource> audioSource;
  int32_t framesPassed = 0;

  void Stop();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
};
