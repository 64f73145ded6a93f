#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

// A video kept in the game data: only its description (no pictures are decoded headless).
class MovieClip final : public Object {
 public:
  MovieClip() = default;
  MovieClip(double length, double frameRate, int width, int height, int audioTracks = 1);

  double Length() const noexcept { return length_; }
  double FrameRate() const noexcept { return frameRate_; }
  // Whole frames in the length, at least 1.
  int64_t FrameCount() const noexcept;
  int Width() const noexcept { return width_; }
  int Height() const noexcept { return height_; }
  int AudioTrackCount() const noexcept { return audioTracks_; }

 private:
  double length_ = 0.0;
  double frameRate_ = 30.0;
  int width_ = 0;
  int height_ = 0;
  int audioTracks_ = 0;
};

}  // namespace engine
