/*
 * Guards a one-shot sound request, so that callers can pass on a source and clip they have not
 * checked.
 */
#include "world/platforms/PlatformSound.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"

namespace platformsound {

void PlaySound(engine::SoundSource* source, const engine::Ref<engine::SoundClip>& clip) {
  if (source == nullptr || !clip) return;
  source->PlayOnce(clip);
}

}  // namespace platformsound
