#pragma once

#include "engine/core/Object.h"

// A data asset: one boss fight of the boss rush. Its asset name is the key under which play
// unlocks it (the player data's `unlockedBossScenes`).
class BossScene : public engine::Object {};
