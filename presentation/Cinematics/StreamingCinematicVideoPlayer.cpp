#include "presentation/Cinematics/StreamingCinematicVideoPlayer.h"

#include <utility>

#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "presentation/Cinematics/CinematicFormatUtils.h"
#include "presentation/Cinematics/CinematicVideoReference.h"

namespace Tolvane::Cinematics {

StreamingCinematicVideoPlayer::StreamingCinematicVideoPlayer(CinematicVideoPlayerConfig config)
    : EmbeddedCinematicVideoPlayer(std::move(config)) {
  Construct();
}

CinematicFormats StreamingCinematicVideoPlayer::FormatFor(engine::PlatformId platform) {
  switch (platform) {
    case engine::PlatformId::LinuxPlayer:
    case engine::PlatformId::LinuxEditor: return CinematicFormats::WEBM_VP8_1080_Any_Vorbis_48000;
    case engine::PlatformId::SwitchConsole: return CinematicFormats::MP4_H264_720_60_AAC_48000;
    default: return CinematicFormats::MP4_H264_1080_Any_AAC_48000;
  }
}

std::string StreamingCinematicVideoPlayer::GetAbsolutePath() const {
  const CinematicVideoReference* reference = Config().VideoReference();
  if (reference == nullptr) return {};
  const std::string extension = CinematicFormatUtils::GetExtension(FormatFor(engine::App::Platform()));
  if (extension.empty()) return {};
  // The names come from the game's own assets, so the join is a plain one; a file that is not
  // there leaves the player to the embedded clip.
  return engine::Files::Combine(engine::App::StreamingFolder(), reference->VideoFileName() + extension);
}

}  // namespace Tolvane::Cinematics
