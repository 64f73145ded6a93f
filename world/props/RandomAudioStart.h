#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SoundSource;
}

// Starts an ambient sound after a random delay, so that copies of one sound do not start
// together.
class RandomAudioStart : public engine::Component {
 public:
  engine::Ref<engine::SoundSource> audioSource;
  float timeMin = 0.0f;
  float timeMax = 1.0f;
  float time = 0.0f;
  float timer = 0.0f;
  bool started = false;

 protected:
  void OnStart() override;
  void OnFrame() override;
};
