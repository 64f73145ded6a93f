#include "presentation/Cinematics/CinematicFormatUtils.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Tolvane::Cinematics {

std::string CinematicFormatUtils::GetExtension(CinematicFormats format) {
  switch (format) {
    case CinematicFormats::MP4_H264_720_60_AAC_48000:
    case CinematicFormats::MP4_H264_1080_Any_AAC_48000: return ".mp4";
    case CinematicFormats::WEBM_VP8_1080_Any_Vorbis_48000: return ".webm";
  }
  engine::Log::Error(engine::Format("CinematicFormatUtils.GetExtension: format {0} is out of range",
                                    static_cast<int>(format)));
  return {};
}

}  // namespace Tolvane::Cinematics
