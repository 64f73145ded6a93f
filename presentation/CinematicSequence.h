#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"
#include "persistence/Platform.h"
#include "presentation/Cinematics/CinematicVideoPlayer.h"
#include "presentation/Cinematics/CinematicVideoReference.h"
#include "presentation/SkippableSequence.h"

namespace engine {
class MeshDraw;
class MoviePlayer;
class Snapshot;
class SoundSource;
}  // namespace engine

// A video played as one part of a cinematic, on a quad with a black blanker in front of it
// whose alpha follows the owner's fade. It counts as playing from Begin until its playback has
// started and, after that, while the library's player plays.
class CinematicSequence : public SkippableSequence {
 public:
  // Frames after Begin during which the sequence counts as playing whatever the player says.
  static constexpr int StartupFrames = 10;
  // Width over height the quads are fitted to.
  static constexpr float QuadAspect = 1.7777778f;

  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<engine::Snapshot> atmosSnapshot;
  float atmosSnapshotTransitionDuration = 0.0f;
  engine::Ref<Tolvane::Cinematics::CinematicVideoReference> videoReference;
  bool isLooping = false;
  engine::Ref<engine::MeshDraw> targetRenderer;
  engine::Ref<engine::MeshDraw> blankerRenderer;
  float lastAlpha = -1.0f;
  bool autoScaleToHUDCamera = true;
  // Raised when playback ends or is skipped, once per start.
  engine::Event<> OnPlaybackEnded;
  // The library's player; none until one is made for the video.
  std::unique_ptr<Tolvane::Cinematics::CinematicVideoPlayer> LibraryPlayer;
  bool isSkipQueued = false;
  bool isSkipped = false;
  bool isStarted = false;
  bool wasPlaying = false;
  // Set when playback first starts; never cleared, so a second Begin does not play again.
  bool DidPlay = false;
  int32_t framesSinceBegan = 0;
  float fadeByController = 1.0f;
  Platform::ResolutionModes previousResMode = Platform::ResolutionModes::Native;
  bool hasChangedResolution = false;
  // Seconds; while above 0 the per-frame step only counts it down.
  float videoStartDelayLeft = 0.0f;

  ~CinematicSequence() override;

  Tolvane::Cinematics::CinematicVideoReference* VideoReference() const { return videoReference.Get(); }
  void SetVideoReference(Tolvane::Cinematics::CinematicVideoReference* reference);
  bool HasVideoReference() const { return videoReference.Get() != nullptr; }
  // Seconds; 0 without a reference.
  float VideoLength() const;

  bool IsLooping() const { return LibraryPlayer != nullptr ? LibraryPlayer->IsLooping() : isLooping; }
  void SetIsLooping(bool value);
  // The library's player, or none.
  Tolvane::Cinematics::CinematicVideoPlayer* VideoPlayer() const { return LibraryPlayer.get(); }

  void Begin() override;
  bool IsPlaying() const override;
  // Queued: carried out on the next frame.
  void Skip() override { isSkipQueued = true; }
  bool IsSkipped() const override { return isSkipped; }
  float FadeByController() const override { return fadeByController; }
  void SetFadeByController(float value) override;
  // Disposes the player, then ends playback.
  void End();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  REFLECT_FRIEND;

  void EndPlayback();
  void RestoreResolution();
  void ChangeResolution();
  void SetBlankerAlpha(float alpha);
  void UpdateScaling(float aspect);
  void ScaleToCamera();
  void ShowVideoQuad(bool shown);
  void OnVideoFrameReady(engine::MoviePlayer& source, int64_t frame);
  void UnsubscribeReveal();
  // Stops listening for the first frame and disposes of the player, if there is one.
  void DropPlayer();

  engine::Event<float>::Token aspectToken_ = -1;
  engine::Ref<engine::MoviePlayer> revealSource_;
  engine::Event<engine::MoviePlayer&, int64_t>::Token revealToken_ = -1;
  int64_t revealFrames_ = 0;
  bool previousNotifyFrames_ = false;
};
