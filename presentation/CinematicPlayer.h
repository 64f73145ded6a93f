/*
 * Declares the settings, state and steps that carry one video from its trigger to the hand-over.
 * The public block splits into values authored on the component and values that change while it
 * runs. Three private tokens belong to event subscriptions for aspect changes, shown frames and
 * loop points, so whatever subscribes must keep its token for the matching removal.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"
#include "flow/GameManager.h"
#include "input/GlobalEnums.Input.h"
#include "persistence/Platform.h"
#include "presentation/Cinematics/CinematicVideoFaderStyles.h"
#include "presentation/Cinematics/CinematicVideoPlayer.h"
#include "presentation/Cinematics/CinematicVideoReference.h"

namespace engine {
// Forward declarations are enough here because these types appear just as Ref arguments and
// reference parameters. Code that calls into them needs their full headers.
class MeshDraw;
class MoviePlayer;
class Snapshot;
class SoundSource;
}  // namespace engine
class PlayerData;
class UIManager;

// Plays one full-screen cinematic or an in-game video on its quad, fades the scene in, detects
// the end of the video (natural, early, conditional, stalled) and hands over to game flow:
// the next scene for full-screen types, back to play for an in-game video. Registered as the
// cutscene skip's target while enabled.
class CinematicPlayer : public engine::Component, public GameManager::ISkippable {
 public:
  // The numbers in these enums are written out, so anything that holds them as integers depends on
  // them. Give a new entry an unused number instead of shifting the others.
  enum class MovieTrigger : int32_t { ON_START = 0, MANUAL_TRIGGER = 1 };
  enum class FadeInSpeed : int32_t { NORMAL = 0, SLOW = 1, NONE = 2 };
  enum class FadeOutSpeed : int32_t { NORMAL = 0, SLOW = 1, NONE = 2 };
  enum class VideoType : int32_t {
    OpeningCutscene = 0,
    StagTravel = 1,
    InGameVideo = 2,
    OpeningPrologue = 3,
    EndingA = 4,
    EndingB = 5,
    EndingC = 6,
    EndingCV = 7,
  };

  static constexpr float VIDEO_END_COOLDOWN = 2.0f;
  // This is 16:9 as width over height: a height of 1080 gives a width of 1920.
  static constexpr float DEFAULT_ASPECT = 1.7777778f;
  // Real seconds a triggered video may take to start playing before it is finished anyway.
  static constexpr float START_PLAYBACK_TIMEOUT = 5.0f;

  // ---- Authored ----
  engine::Ref<Tolvane::Cinematics::CinematicVideoReference> videoClip;
  engine::Ref<engine::SoundSource> additionalAudio;
  bool additionalAudioContinuesPastVideo = false;
  engine::Ref<engine::MeshDraw> selfBlanker;
  bool autoScaleToHUDCamera = false;
  MovieTrigger playTrigger = MovieTrigger::ON_START;
  FadeInSpeed fadeInSpeed = FadeInSpeed::NORMAL;
  float delayBeforeFadeIn = 0.0f;
  GlobalEnums::SkipPromptMode skipMode = GlobalEnums::SkipPromptMode::SKIP_PROMPT;
  bool startSkipLocked = false;
  FadeOutSpeed fadeOutSpeed = FadeOutSpeed::NORMAL;
  bool loopVideo = false;
  int32_t prePlayFrames = 0;
  float earlyEndTime = 0.0f;
  float endAtTime = 0.0f;
  std::string endAtTimeCondition;
  bool endAtTimeConditionTarget = false;
  bool useVideoAspect = false;
  VideoType videoType = VideoType::OpeningCutscene;
  Tolvane::Cinematics::CinematicVideoFaderStyles faderStyle = Tolvane::Cinematics::CinematicVideoFaderStyles::Black;
  engine::Ref<engine::Snapshot> masterOff;
  engine::Ref<engine::Snapshot> masterResume;

  // ---- Runtime ----
  std::unique_ptr<Tolvane::Cinematics::CinematicVideoPlayer> cinematicVideoPlayer;
  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<engine::MeshDraw> myRenderer;
  engine::Ref<GameManager> gm;
  engine::Ref<UIManager> ui;
  // A shared_ptr can be declared and destroyed with PlayerData still incomplete, because its
  // deleter is fixed where the pointer is first made.
  std::shared_ptr<PlayerData> pd;
  engine::Ref<engine::MoviePlayer> videoPlayer;
  bool videoTriggered = false;
  bool loadingLevel = false;
  bool isWaitingToPlay = false;
  bool isPlaying = false;
  bool willEndAtTime = false;
  bool didFinish = false;
  bool appliedVsync = false;
  Platform::ResolutionModes previousResMode = Platform::ResolutionModes::Native;
  float videoEndCooldownLeft = 0.0f;
  double stopTime = 0.0;

  ~CinematicPlayer() override;

  void TriggerStartVideo();
  // In-game videos only: skips them; other types ignore it.
  void TriggerStopVideo();
  void UnlockSkip();
  engine::Routine Skip() override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  REFLECT_FRIEND;

  engine::Routine StartVideo();
  engine::Routine StartStagFadeOut();
  void FadeIn();
  void PlayAndShow(bool shouldEnable);
  // The parameters match the event type behind frameToken_, and those of OnVideoLoopPoint match
  // loopToken_, so a change to either signature must be made in both places.
  void OnVideoFrameReady(engine::MoviePlayer& source, int64_t frame);
  void OnVideoLoopPoint(engine::MoviePlayer& source);
  void UnsubscribeVideo();
  void UpdateScaling(float aspect);
  void ScaleToCamera();
  void SetScreenToMatchVideo();
  void RestoreScreen();
  void CheckEnd();
  void CheckEveryTenFrames();
  void Finish();
  void FinishInGame();
  void FinishScene();
  void EnableImageEffects();
  void SetSkipMode(GlobalEnums::SkipPromptMode mode);
  GameManager* Manager();

  // -1 stands for "not subscribed", in the same way as for the two tokens below.
  engine::Event<float>::Token aspectToken_ = -1;
  bool registered_ = false;
  int64_t blankFrames_ = 0;
  bool previousNotifyFrames_ = false;
  engine::Event<engine::MoviePlayer&, int64_t>::Token frameToken_ = -1;
  engine::Event<engine::MoviePlayer&>::Token loopToken_ = -1;
  // Kept as double because a float of seconds gets coarse: past 262144 s, about three days, its
  // steps are 0.03125 s. With the five-second timeout, a trigger at 100.0 runs out at 105.0.
  double triggeredAt_ = 0.0;  // real time of the trigger
};
