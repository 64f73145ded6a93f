#pragma once

// Module-only: the pitch choice shared by the three sound kinds.

namespace audio_detail {

// `pitchMax` when the bounds are approximately equal, else a uniform draw between them (both
// ends included).
float SelectPitch(float pitchMin, float pitchMax);

}  // namespace audio_detail
