#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SoundSource;
}

// Holds up to four sources at the master source's sample position, every frame.
class MatchMasterTimeSample : public engine::Component {
 public:
  engine::Ref<engine::SoundSource> master;
  engine::Ref<engine::SoundSource> slave1;
  engine::Ref<engine::SoundSource> slave2;
  engine::Ref<engine::SoundSource> slave3;
  engine::Ref<engine::SoundSource> slave4;

 protected:
  void OnFrame() override;
};
