#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SoundSource;
}

// Gives its object's source a random pitch once, when created.
class AudioSourcePitchRandomizer : public engine::Component {
 public:
  float pitchLower = 1.0f;
  float pitchUpper = 1.0f;
  engine::Ref<engine::SoundSource> audioSource;

 protected:
  void OnCreate() override;
};
