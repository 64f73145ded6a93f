#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// A sound's data as the audio model sees it: no samples are held headless, only their shape.
// An asset: sources refer to it by Ref, which also serves as a map key.
class SoundClip final : public Object {
 public:
  // `samples` per channel at `frequency` Hz. A frequency of 0 or less gives a clip of length 0.
  SoundClip(std::string clipName, int samples, int frequency, int channels = 1);
  // A clip of `seconds` at `frequency` Hz (samples rounded down).
  static std::unique_ptr<SoundClip> OfLength(std::string clipName, double seconds, int frequency = 44100, int channels = 1);

  // Seconds: samples / frequency.
  float Length() const { return static_cast<float>(LengthDouble()); }
  double LengthDouble() const;
  int Samples() const { return samples_; }
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }

  // Makes the data ready; headless this always succeeds. Returns whether the clip is loaded.
  bool Load();
  bool IsLoaded() const { return loaded_; }

 private:
  int samples_ = 0;
  int frequency_ = 0;
  int channels_ = 1;
  bool loaded_ = false;
};

}  // namespace engine
