#pragma once

#include "engine/core/Component.h"

// Whatever bumps into it is finished at once: an enemy dies, a geo piece vanishes, the hero is
// sent back to its hazard-respawn point. The respawn runs on the hero, so it finishes even when
// the spikes are switched off during it.
class KillOnContact : public engine::Component {
 public:
  void OnContactBegin(const engine::Contact2D& collision) override;
};
