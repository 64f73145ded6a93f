#pragma once

#include <cstdint>

// Whether a music channel's source is kept locked to the main channel by the loop master.
// Implicit: exactly when the channel has a clip. Stored in asset data.
enum class MusicChannelSync : int32_t {
  Implicit = 0,
  ExplicitOn = 1,
  ExplicitOff = 2,
};
