/*
 * Describes a sound by sample count, frequency and channels, and derives its length from them.
 */
#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

SoundClip::SoundClip(std::string clipName, int samples, int frequency, int channels)
    : samples_(std::max(0, samples)), frequency_(std::max(0, frequency)), channels_(std::max(1, channels)) {
  name = std::move(clipName);
}

std::unique_ptr<SoundClip> SoundClip::OfLength(std::string clipName, double seconds, int frequency, int channels) {
  // The small addend absorbs rounding before the floor: 0.29 s at 100 Hz computes as just under 29
  // and still gives 29 samples. The cap below keeps the cast to int in range.
  const double samples = std::isfinite(seconds) && seconds > 0.0 ? std::floor(seconds * frequency + 1e-6) : 0.0;
  return std::make_unique<SoundClip>(std::move(clipName), static_cast<int>(std::min(samples, 2147483647.0)), frequency, channels);
}

double SoundClip::LengthDouble() const { return frequency_ > 0 ? static_cast<double>(samples_) / frequency_ : 0.0; }

bool SoundClip::Load() {
  loaded_ = true;
  return loaded_;
}

}  // namespace engine
