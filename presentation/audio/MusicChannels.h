#pragma once

#include <cstdint>

// The music bank's channels: the main track and its layers. The value is the index into a
// music cue's channel infos and the audio manager's music sources. Stored in asset data.
enum class MusicChannels : int32_t {
  Main = 0,
  MainAlt = 1,
  Action = 2,
  Sub = 3,
  Tension = 4,
  Extra = 5,
};
