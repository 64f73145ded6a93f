#include "presentation/Cinematics/StreamingCinematicVideoPlayer.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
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
  // The name is joined as the asset store joins names: a name that would lead out of the folder
  // gives no path, and the player falls back to the embedded clip.
  const std::string file = reference->VideoFileName() + extension;
  auto path = engine::Files::SafeJoin(engine::App::StreamingFolder(), file);
  if (!path) {
    engine::Log::Error(engine::Format("Cinematic video '{0}' is not a file name inside the streaming-assets folder", file));
    return {};
  }
  return *path;
}

}  // namespace Tolvane::Cinematics
