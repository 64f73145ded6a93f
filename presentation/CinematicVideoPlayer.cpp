#include "presentation/CinematicVideoPlayer.h"

#include <utility>

#include "engine/video/MoviePlayer.h"

CinematicVideoPlayer::CinematicVideoPlayer(engine::Ref<engine::MoviePlayer> moviePlayer)
    : moviePlayer_(std::move(moviePlayer)) {
  if (const engine::MoviePlayer* player = moviePlayer_.Get()) isLooping_ = player->looping;
}

float CinematicVideoPlayer::CurrentTime() const {
  const engine::MoviePlayer* player = moviePlayer_.Get();
  return player != nullptr ? float(player->Time()) : 0.0f;
}

bool CinematicVideoPlayer::IsPlaying() const {
  const engine::MoviePlayer* player = moviePlayer_.Get();
  return player != nullptr && player->IsPlaying();
}

bool CinematicVideoPlayer::IsLooping() const { return isLooping_; }

void CinematicVideoPlayer::SetIsLooping(bool value) {
  isLooping_ = value;
  if (engine::MoviePlayer* player = moviePlayer_.Get()) player->looping = value;
}
