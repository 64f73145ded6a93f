#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/AssetLinker.h"

namespace Tolvane::PS5 {

// One console pad's haptic clip with the audio clip it was made from. Vibration data only
// refers to it; nothing on this system plays it. A data asset.
class PS5VibrationData : public engine::Object {
 public:
  engine::Ref<engine::SoundClip> vibrationClip;
  AssetLinker<engine::SoundClip> audioClipSource;
  bool preventOverride = false;

  engine::SoundClip* VibrationClip() const { return vibrationClip.Get(); }
  // The linked source clip, or null.
  engine::SoundClip* ClipSource() const { return audioClipSource.Asset(); }
  bool PreventOverride() const { return preventOverride; }

  // The clip to play: the haptic clip while it exists, else the source clip; null when neither is set.
  operator engine::SoundClip*() const;  // NOLINT: converts like the clip it names
};

}  // namespace Tolvane::PS5
