#pragma once

#include <cstdint>

namespace Tolvane::Cinematics {

// Container, video codec, height, frame rate, audio codec and sample rate of a video file.
enum class CinematicFormats : int32_t {
  MP4_H264_720_60_AAC_48000 = 0,
  MP4_H264_1080_Any_AAC_48000 = 1,
  WEBM_VP8_1080_Any_Vorbis_48000 = 2,
};

}  // namespace Tolvane::Cinematics
