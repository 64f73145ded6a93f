#pragma once

#include "combat/CorpseChunker.h"

// A stunned twitch with steam, then chunks on landing.
class CorpseDeathStunChunker final : public CorpseChunker {
 public:
  engine::Ref<engine::ParticleEmitter> stunSteam;

 protected:
  void Begin() override;
};
