#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"
#include "presentation/CinematicVideoPlayer.h"

// A video played as one step of a cinematic. It counts as playing from Begin until its
// playback has started and, after that, while the library's player plays.
class CinematicSequence : public engine::Component {
 public:
  // Frames after Begin during which the sequence counts as playing whatever the player says.
  static constexpr int StartupFrames = 10;

  bool isLooping = false;
  // The library's player; none until one is made for the video.
  std::unique_ptr<CinematicVideoPlayer> LibraryPlayer;
  bool isStarted = false;
  bool isSkipped = false;
  bool isSkipQueued = false;
  // Set when playback first starts; never cleared.
  bool DidPlay = false;
  int framesSinceBegan = 0;

  bool IsLooping() const { return LibraryPlayer != nullptr ? LibraryPlayer->IsLooping() : isLooping; }
  void SetIsLooping(bool value);
  void Begin();
  bool IsPlaying() const;
  // The library's player, or none.
  CinematicVideoPlayer* VideoPlayer() const { return LibraryPlayer.get(); }

  void OnFrame() override;

 private:
  REFLECT_FRIEND;
};
