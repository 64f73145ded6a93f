/*
 * Both play overloads return null after logging, so a caller has to check the emission before
 * using it, and the stop call leaves running emissions untouched.
 */
#include "input/Vibration/AudioVibrationPlayer.h"

#include "engine/core/Log.h"

std::shared_ptr<VibrationEmission> AudioVibrationPlayer::PlayAudioClip(engine::SoundClip* clip, const std::string& tag) {
  (void)clip, (void)tag;
  engine::Log::Error("Play Audio clip vibration not implemented");
  return nullptr;
}

// The audio source is ignored too, so this overload behaves just like the shorter one.
std::shared_ptr<VibrationEmission> AudioVibrationPlayer::PlayAudioClip(engine::SoundClip* clip,
                                                                       engine::SoundSource* audioSource,
                                                                       const std::string& tag) {
  (void)clip, (void)audioSource, (void)tag;
  engine::Log::Error("Play Audio clip vibration not implemented");
  return nullptr;
}

void AudioVibrationPlayer::StopEmissionsWithClip(engine::SoundClip* clip) {
  (void)clip;
  engine::Log::Error("Stop Emissions with clip not implemented");
}
