/*
 * Describes a movie by numbers and derives its frame count from them.
 */
#include "engine/video/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

MovieClip::MovieClip(double length, double frameRate, int width, int height, int audioTracks)
    : length_(length), frameRate_(frameRate), width_(width), height_(height), audioTracks_(audioTracks) {}

int64_t MovieClip::FrameCount() const noexcept {
  // The negated tests also turn a NaN into 0 frames.
  if (!(length_ > 0.0) || !(frameRate_ > 0.0)) return 0;
  return std::max<int64_t>(1, int64_t(std::llround(length_ * frameRate_)));
}

}  // namespace engine
