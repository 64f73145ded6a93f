#pragma once

#include <memory>
#include <string>

namespace engine {
class SoundClip;
class SoundSource;
}  // namespace engine
class VibrationEmission;

// Vibrations made from audio clips. No implementation exists: every call logs an error and
// plays nothing.
class AudioVibrationPlayer {
 public:
  virtual ~AudioVibrationPlayer() = default;

  virtual std::shared_ptr<VibrationEmission> PlayAudioClip(engine::SoundClip* clip, const std::string& tag);
  virtual std::shared_ptr<VibrationEmission> PlayAudioClip(engine::SoundClip* clip, engine::SoundSource* audioSource,
                                                           const std::string& tag);
  virtual void StopEmissionsWithClip(engine::SoundClip* clip);
};
