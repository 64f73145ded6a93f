#pragma once

#include <string>

#include "engine/platform/PlatformId.h"
#include "presentation/Cinematics/CinematicFormats.h"
#include "presentation/Cinematics/EmbeddedCinematicVideoPlayer.h"

namespace Tolvane::Cinematics {

// Plays the reference's file from the streaming-assets folder, in the running platform's format.
class StreamingCinematicVideoPlayer final : public EmbeddedCinematicVideoPlayer {
 public:
  explicit StreamingCinematicVideoPlayer(CinematicVideoPlayerConfig config);

  // Linux plays the 1080-line WebM, the one handheld console the 720-line MP4, every other
  // platform the 1080-line MP4.
  static CinematicFormats FormatFor(engine::PlatformId platform);

  // Empty without a reference or for a format without an extension.
  std::string GetAbsolutePath() const override;
};

}  // namespace Tolvane::Cinematics
