#pragma once

#include <cstdint>
#include <memory>

#include "presentation/Cinematics/CinematicVideoPlayerConfig.h"

namespace Tolvane::Cinematics {

// Plays one cinematic video for its owner. Owners call Tick once per frame while they hold a
// player and Dispose when done (destruction disposes too).
class CinematicVideoPlayer {
 public:
  explicit CinematicVideoPlayer(CinematicVideoPlayerConfig config);
  virtual ~CinematicVideoPlayer();
  CinematicVideoPlayer(const CinematicVideoPlayer&) = delete;
  CinematicVideoPlayer& operator=(const CinematicVideoPlayer&) = delete;

  // Always the streaming kind.
  static std::unique_ptr<CinematicVideoPlayer> Create(CinematicVideoPlayerConfig config);

  const CinematicVideoPlayerConfig& Config() const { return config_; }

  virtual void Dispose() {}
  virtual bool IsLoading() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool IsLooping() const = 0;
  virtual void SetIsLooping(bool value) = 0;
  virtual float Volume() const = 0;
  virtual void SetVolume(float value) = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  // Seconds.
  virtual float CurrentTime() const = 0;
  virtual void SetCurrentTime(float value) = 0;
  virtual bool SkipFrameOnDrop() const { return false; }
  virtual void SetSkipFrameOnDrop(bool value) { (void)value; }
  // Stored only.
  virtual int32_t SkippedStartFrames() const { return skippedStartFrames_; }
  virtual void SetSkippedStartFrames(int32_t value) { skippedStartFrames_ = value; }
  virtual void Tick() {}

  // The separate sound from `time` seconds, on the configuration's audio source.
  void PlayAudio(float time);
  void StopAudio();

 private:
  CinematicVideoPlayerConfig config_;
  int32_t skippedStartFrames_ = 0;
};

}  // namespace Tolvane::Cinematics
