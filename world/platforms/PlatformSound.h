#pragma once

#include "engine/core/Ref.h"

namespace engine {
class SoundClip;
class SoundSource;
}  // namespace engine

namespace platformsound {

// One play of `clip` on the platform's own source; nothing when either is missing.
void PlaySound(engine::SoundSource* source, const engine::Ref<engine::SoundClip>& clip);

}  // namespace platformsound
