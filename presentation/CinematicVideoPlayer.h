#pragma once

#include "engine/core/Ref.h"

namespace engine {
class MoviePlayer;
}

// The cinematics library's player of one video, over the engine's video component of the
// video quad.
class CinematicVideoPlayer {
 public:
  explicit CinematicVideoPlayer(engine::Ref<engine::MoviePlayer> moviePlayer);

  // Seconds of playback; 0 once the engine's player has gone.
  float CurrentTime() const;
  bool IsPlaying() const;
  bool IsLooping() const;
  void SetIsLooping(bool value);

 private:
  engine::Ref<engine::MoviePlayer> moviePlayer_;
  bool isLooping_ = false;
};
