/*
 * Plays a video on a quad, either as a whole scene or inside a running one. StartVideo sets up the
 * player, waits for loading, plays and fades in, while OnFrame watches for the end: an early stop
 * time, a time limit, playback stopping or a start that never comes. Those checks and the
 * component's own end event lead to Finish, which acts once per start and either hands control
 * back to the game or loads the next scene. Skip fades and stops the player, leaving the frame
 * checks to notice the end.
 */
#include "presentation/CinematicPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/audio/Snapshot.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Machine.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/sprites/PixelCamera.h"
#include "engine/video/MoviePlayer.h"
#include "foundation/CheatManager.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "presentation/CameraRenderScaled.h"
#include "presentation/Cinematics/CinematicVideoPlayerConfig.h"
#include "presentation/Cinematics/EmbeddedCinematicVideoPlayer.h"
#include "presentation/ForceCameraAspect.h"
#include "presentation/GameCameras.h"
#include "ui/GlobalEnums.UI.h"
#include "ui/menus/UIManager.h"

using GlobalEnums::GameState;
using GlobalEnums::SkipPromptMode;
using GlobalEnums::UIState;
using Tolvane::Cinematics::CinematicVideoPlayer;
using Tolvane::Cinematics::CinematicVideoPlayerConfig;
using Tolvane::Cinematics::EmbeddedCinematicVideoPlayer;

namespace {

constexpr int UILayer = 5;

// Without cameras or a fade machine the event is dropped silently.
void SendCameraFade(const char* eventName) {
  GameCameras* cams = GameCameras::instance();
  if (engine::Machine* fade = cams != nullptr ? cams->cameraFadeFSM.Get() : nullptr) fade->SendEvent(eventName);
}

void BroadcastEvent(const char* eventName) { engine::Machine::Broadcast(engine::EventId::GetOrCreate(eventName)); }

// An empty string counts as blank too. The cast matters because std::isspace is undefined for
// negative char values.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

CinematicPlayer::~CinematicPlayer() = default;

// Looks the manager up on demand and keeps it, since methods such as OnEnable can need it before
// OnStart has stored one. The result may still be null.
GameManager* CinematicPlayer::Manager() {
  if (!gm) gm = engine::Ref<GameManager>(GameManager::UnsafeInstance());
  return gm.Get();
}

void CinematicPlayer::SetSkipMode(SkipPromptMode mode) {
  if (InputHandler* input = InputHandler::Instance) input->SetSkipMode(mode);
}

// ---- Lifecycle ----

void CinematicPlayer::OnCreate() {
  audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  myRenderer = engine::Ref<engine::MeshDraw>(Object().Get<engine::MeshDraw>());
  // An in-game quad stays hidden until its video plays, so that it does not cover the scene.
  if (videoType == VideoType::InGameVideo) {
    if (engine::MeshDraw* quad = myRenderer.Get()) quad->SetEnabled(false);
  }
}

void CinematicPlayer::OnEnable() {
  aspectToken_ = ForceCameraAspect::ViewportAspectChanged.Add(*this, [this](float aspect) { UpdateScaling(aspect); });
  // Both OnEnable and OnStart try to register, as the manager may not be there the first time. The
  // flag keeps the second attempt from adding this object twice.
  if (GameManager* manager = Manager(); manager != nullptr && !registered_) {
    manager->RegisterSkippable(this);
    registered_ = true;
  }
}

void CinematicPlayer::OnDisable() {
  ForceCameraAspect::ViewportAspectChanged.Remove(aspectToken_);
  aspectToken_ = -1;
  CameraRenderScaled::RemoveForceFullResolution(this);
  if (registered_) {
    // Uses the stored reference and not Manager(), so tearing down does not look up a manager this
    // object never registered with.
    if (GameManager* manager = gm.Get()) manager->DeregisterSkippable(this);
    registered_ = false;
  }
}

void CinematicPlayer::OnDestroy() {
  // The callbacks go first, because they are attached to the component that belongs to the player
  // disposed of next.
  UnsubscribeVideo();
  if (cinematicVideoPlayer != nullptr) {
    cinematicVideoPlayer->Dispose();
    cinematicVideoPlayer.reset();
  }
  RestoreScreen();
}

void CinematicPlayer::OnStart() {
  gm = engine::Ref<GameManager>(GameManager::instance());
  ui = engine::Ref<UIManager>(UIManager::UnsafeInstance());
  GameManager* manager = gm.Get();
  // The manager's player data is preferred; the shared instance serves when there is no manager or
  // it has none.
  pd = manager != nullptr && manager->playerData != nullptr ? manager->playerData : PlayerData::sharedInstance();
  // With startSkipLocked the player cannot skip until UnlockSkip puts the configured mode in
  // place.
  SetSkipMode(startSkipLocked ? SkipPromptMode::NOT_SKIPPABLE : skipMode);
  if (playTrigger == MovieTrigger::ON_START) StartRoutine(StartVideo());
  if (manager != nullptr && !registered_) {
    manager->RegisterSkippable(this);
    registered_ = true;
  }
}

// ---- Interface ----

void CinematicPlayer::TriggerStartVideo() { StartRoutine(StartVideo()); }

// Ends an in-game video through the same fade as a skip; the other video types ignore the call.
void CinematicPlayer::TriggerStopVideo() {
  if (videoType != VideoType::InGameVideo) return;
  StartRoutine(Skip());
}

void CinematicPlayer::UnlockSkip() { SetSkipMode(skipMode); }

// ---- Playback ----

engine::Routine CinematicPlayer::StartVideo() {
  // Resets the state of the last run, so the same object can play again. The cooldown holds back
  // the timed end checks early in playback.
  videoEndCooldownLeft = VIDEO_END_COOLDOWN;
  isPlaying = false;
  didFinish = false;
  // The time limit applies when it is above 0 and its condition is blank, or when the named player
  // data flag has the wanted value. Without player data a named condition is never met.
  willEndAtTime = endAtTime > 0.0f && (IsBlank(endAtTimeCondition) ||
                                       (pd != nullptr && pd->GetBool(endAtTimeCondition) == endAtTimeConditionTarget));
  if (engine::Snapshot* off = masterOff.Get()) off->BlendTo(0.0f);
  videoTriggered = true;
  isWaitingToPlay = true;
  // OnFrame measures the start timeout from this moment, so time spent loading counts as well.
  triggeredAt_ = engine::Time::RealTimeDouble();
  ScaleToCamera();

  // A player left from an earlier start is used again. FinishInGame drops it, so an in-game video
  // builds a new one for each run it finished.
  if (cinematicVideoPlayer == nullptr) {
    engine::Log::Info("Creating new CinematicVideoPlayer for in game video", this);
    GameManager* manager = Manager();
    cinematicVideoPlayer = CinematicVideoPlayer::Create(CinematicVideoPlayerConfig(
        videoClip, myRenderer, audioSource, faderStyle, manager != nullptr ? manager->GetImplicitCinematicVolume() : 1.0f));
  }
  engine::MeshDraw* quad = myRenderer.Get();
  // True only for a quad that is hidden now; a visible one needs no switching on.
  bool shouldEnable = quad != nullptr && !quad->Enabled();

  // Removes what an earlier start attached, otherwise a second start would leave old callbacks
  // behind and lose their tokens.
  UnsubscribeVideo();
  // Only the embedded player exposes a component. For other players videoPlayer stays empty, so
  // there are no frame or end events, and CheckEnd returns without acting.
  const auto* embedded = dynamic_cast<const EmbeddedCinematicVideoPlayer*>(cinematicVideoPlayer.get());
  videoPlayer = engine::Ref<engine::MoviePlayer>(embedded != nullptr ? embedded->VideoComponent() : nullptr);
  if (engine::MoviePlayer* component = videoPlayer.Get()) {
    const Platform* platform = Platform::Current();
    const int32_t extra = CheatManager::OverrideReadyWaitFrames
                              ? CheatManager::ReadyWaitFrames
                              : (platform != nullptr ? platform->ExtendedVideoBlankFrames() : 0);
    // The larger count wins: with prePlayFrames at 2 and 5 extra frames, the quad stays hidden
    // until frame 5.
    blankFrames_ = std::max(prePlayFrames, extra);
    // Remembered so that the component gets its own setting back once the first visible frame has
    // come or the callbacks are removed.
    previousNotifyFrames_ = component->notifyFrames;
    component->notifyFrames = true;
    frameToken_ = component->frameShown.Add(
        *this, [this](engine::MoviePlayer& source, int64_t frame) { OnVideoFrameReady(source, frame); });
    // From here on OnVideoFrameReady shows the quad, so PlayAndShow must not reveal it before the
    // blank frames have passed.
    shouldEnable = false;
    // A looping video reaches its end on every round, so that event must not finish it.
    if (!loopVideo) {
      loopToken_ = component->reachedEnd.Add(*this, [this](engine::MoviePlayer& source) { OnVideoLoopPoint(source); });
    }
  }
  cinematicVideoPlayer->SetSkipFrameOnDrop(CheatManager::OverrideSkipFrameOnDrop ? CheatManager::SkipVideoFrameOnDrop
                                                                                  : false);

  switch (videoType) {
    // The player is tested again on each round of the loading wait, because Finish can drop it
    // while this routine is suspended.
    case VideoType::StagTravel: {
      if (GameCameras* cams = GameCameras::instance()) cams->DisableImageEffects();
      while (cinematicVideoPlayer != nullptr && cinematicVideoPlayer->IsLoading()) co_await engine::NextFrame{};
      PlayAndShow(shouldEnable);
      co_await engine::WaitSeconds{delayBeforeFadeIn};
      FadeIn();
      // Runs beside this routine, so its delay is counted from the fade-in and not from the start
      // of the video.
      StartRoutine(StartStagFadeOut());
      if (pd != nullptr) pd->disablePause = true;
      break;
    }
    case VideoType::InGameVideo: {
      // FinishInGame sets the state back to PLAYING, so each way out of an in-game video has to
      // pass through it.
      if (GameManager* manager = Manager()) manager->SetState(GameState::CUTSCENE);
      while (cinematicVideoPlayer != nullptr && cinematicVideoPlayer->IsLoading()) co_await engine::NextFrame{};
      engine::Log::Info("Starting cinematic video player in game video.", this);
      PlayAndShow(shouldEnable);
      if (engine::SoundSource* extra = additionalAudio.Get()) extra->Play();
      co_await engine::WaitSeconds{delayBeforeFadeIn};
      FadeIn();
      break;
    }
    // The opening and ending videos share this path: image effects are off during playback, and no
    // extra audio or timed fade is started.
    default: {
      if (GameCameras* cams = GameCameras::instance()) cams->DisableImageEffects();
      while (cinematicVideoPlayer != nullptr && cinematicVideoPlayer->IsLoading()) co_await engine::NextFrame{};
      PlayAndShow(shouldEnable);
      co_await engine::WaitSeconds{delayBeforeFadeIn};
      FadeIn();
      break;
    }
  }
}

void CinematicPlayer::PlayAndShow(bool shouldEnable) {
  // An in-game video may have finished (and dropped its player) while it was loading.
  if (cinematicVideoPlayer == nullptr) return;
  // Looping is set before playback starts, so the player begins with the right end behaviour.
  cinematicVideoPlayer->SetIsLooping(loopVideo);
  cinematicVideoPlayer->Play();
  if (shouldEnable) {
    if (engine::MeshDraw* quad = myRenderer.Get()) quad->SetEnabled(true);
  }
  // The screen is changed only when playback has been asked for, so a video still loading leaves
  // the display alone.
  SetScreenToMatchVideo();
}

void CinematicPlayer::FadeIn() {
  switch (fadeInSpeed) {
    case FadeInSpeed::NORMAL: SendCameraFade("FADE SCENE IN"); break;
    case FadeInSpeed::SLOW: SendCameraFade("FADE SCENE IN SLOWLY"); break;
    case FadeInSpeed::NONE: break;
  }
}

// Sends the fade after a fixed 2.6 seconds, without looking at how far the video has come.
engine::Routine CinematicPlayer::StartStagFadeOut() {
  co_await engine::WaitSeconds{2.6f};
  SendCameraFade("JUST FADE");
}

void CinematicPlayer::OnVideoFrameReady(engine::MoviePlayer& source, int64_t frame) {
  // With blankFrames_ at 3, frames below 3 are ignored and frame 3 reveals the quad. The callback
  // then removes itself, as one reveal is enough.
  if (frame < blankFrames_) return;
  if (engine::MeshDraw* quad = myRenderer.Get()) quad->SetEnabled(true);
  source.frameShown.Remove(frameToken_);
  frameToken_ = -1;
  source.notifyFrames = previousNotifyFrames_;
}

void CinematicPlayer::OnVideoLoopPoint(engine::MoviePlayer& source) {
  (void)source;
  Finish();
}

// Can be called at any time: a negative token means there is nothing attached. The notify setting
// is restored only while the frame callback is still attached, because OnVideoFrameReady has
// otherwise done so already.
void CinematicPlayer::UnsubscribeVideo() {
  engine::MoviePlayer* component = videoPlayer.Get();
  if (component == nullptr) return;
  if (frameToken_ >= 0) {
    component->frameShown.Remove(frameToken_);
    component->notifyFrames = previousNotifyFrames_;
  }
  if (loopToken_ >= 0) component->reachedEnd.Remove(loopToken_);
  frameToken_ = -1;
  loopToken_ = -1;
}

// ---- Fitting and screen ----

void CinematicPlayer::UpdateScaling(float aspect) {
  (void)aspect;
  ScaleToCamera();
}

// Centres the quad on a camera and scales it to fill the view's height. It runs at each start and
// again whenever the viewport's aspect changes.
void CinematicPlayer::ScaleToCamera() {
  if (!autoScaleToHUDCamera) return;
  engine::Camera* camera = nullptr;
  // An object on the UI layer is fitted to the HUD camera if that one is running; everything else,
  // and the UI layer without it, uses the main camera.
  if (Object().Layer() == UILayer) {
    GameCameras* cams = GameCameras::instance();
    engine::Camera* hud = cams != nullptr ? cams->hudCamera.Get() : nullptr;
    if (hud != nullptr && hud->IsActiveAndEnabled()) camera = hud;
  }
  if (camera == nullptr) camera = engine::Camera::Main();
  if (camera == nullptr) return;

  engine::Transform& transform = Transform();
  const engine::Vec3 cameraAt = camera->Transform().Position();
  const engine::Vec3 at = transform.Position();
  // The quad keeps its own depth, which the perspective case below needs for the distance.
  transform.SetPosition({cameraAt.x, cameraAt.y, at.z});

  float height = 0.0f;
  if (camera->ortho) {
    height = 2.0f * camera->orthoHalfHeight;
  } else {
    // The pixel camera refreshes its matrix first, so that the field of view read on the next line
    // is current.
    if (engine::PixelCamera* toolkit = camera->Object().Get<engine::PixelCamera>()) toolkit->UpdateCameraMatrix();
    // The factor turns degrees into radians. A field of view of 60 at a distance of 10 gives 2 *
    // 10 * tan(30 degrees), a height of about 11.55.
    height = 2.0f * std::fabs(cameraAt.z - at.z) * std::tan(camera->fov * 0.017453292f / 2.0f);
  }
  float aspect = DEFAULT_ASPECT;
  const Tolvane::Cinematics::CinematicVideoReference* reference = videoClip.Get();
  // Both sizes must be above 0, which also rules out a division by zero; a 1920 by 1080 video
  // gives about 1.78. Otherwise the default aspect is used.
  if (useVideoAspect && reference != nullptr && reference->videoFileWidth > 0 && reference->videoFileHeight > 0) {
    aspect = float(reference->videoFileWidth) / float(reference->videoFileHeight);
  }
  // A camera with no view leaves the quad as it was.
  if (!(height > 0.0f) || !std::isfinite(height)) return;
  // The factor of 10 suits a mesh that is 10 units wide at scale 1, with its width along x and its
  // height along z. A view 16 units high gives a z scale of 1.6.
  transform.SetLocalScale({height / 10.0f * aspect, 1.0f, height / 10.0f});
}

// Sets the frame rate to the video's and, unless the platform already runs at native resolution,
// the screen height to the video's. What was changed is noted in appliedVsync and previousResMode
// for RestoreScreen.
void CinematicPlayer::SetScreenToMatchVideo() {
  Platform* platform = Platform::Current();
  const Tolvane::Cinematics::CinematicVideoReference* reference = videoClip.Get();
  if (platform == nullptr || reference == nullptr) return;
  const Platform::ResolutionModes mode = platform->ResolutionMode();
  if (!appliedVsync) {
    const float fps = reference->videoFileFrameRate;
    // Described rates only: a rate of 0 or less (or not a number) would mean "unlimited".
    if (std::isfinite(fps) && fps >= 1.0f && fps <= 1000.0f) {
      // Rounded to a whole rate: 29.97 becomes 30 and 23.976 becomes 24.
      platform->SetTargetFrameRate(int(std::nearbyint(fps)));
      appliedVsync = true;
    }
  }
  // previousResMode then stays Native, which RestoreScreen reads as nothing to put back.
  if (mode == Platform::ResolutionModes::Native) return;
  const int fileHeight = reference->videoFileHeight;
  const int screenWidth = engine::Screen::Width();
  const int screenHeight = engine::Screen::Height();
  if (fileHeight <= 0 || fileHeight > 16384 || screenWidth <= 0 || screenHeight <= 0) return;
  // Must be saved before the mode is switched on the next line, or the original mode would be
  // lost.
  previousResMode = mode;
  platform->ResolutionMode(Platform::ResolutionModes::Native);
  // Keeps the screen's shape and not the video's: a 2560 by 1440 screen with a 1080 line video
  // becomes 1920 by 1080.
  const int width = int(std::nearbyint(double(screenWidth) / double(screenHeight) * double(fileHeight)));
  engine::Screen::SetResolution(width, fileHeight, engine::FullScreenMode::FullScreenWindow);
}

// Undoes only what SetScreenToMatchVideo noted and then clears the notes. OnDestroy can therefore
// call it after FinishInGame without restoring twice.
void CinematicPlayer::RestoreScreen() {
  Platform* platform = Platform::Current();
  if (appliedVsync) {
    if (platform != nullptr) platform->RestoreFrameRate();
    appliedVsync = false;
  }
  if (previousResMode != Platform::ResolutionModes::Native) {
    if (platform != nullptr) {
      platform->ResolutionMode(previousResMode);
      platform->RefreshGraphicsTier();
    }
    previousResMode = Platform::ResolutionModes::Native;
  }
}

// ---- End detection ----

void CinematicPlayer::OnFrame() {
  // The player is updated before the checks below ask it about its state.
  if (cinematicVideoPlayer != nullptr) cinematicVideoPlayer->Tick();
  CheckEnd();
  // Polled only every tenth frame, so a start or stop may be noticed up to ten frames late.
  if (engine::Time::FrameCount() % 10 == 0) CheckEveryTenFrames();
  // A triggered video that never starts (nothing to play, a failed preparation) must not hold
  // the game: it ends as after a normal end once the wait is over.
  if (videoTriggered && isWaitingToPlay && !didFinish && !loadingLevel &&
      engine::Time::RealTimeDouble() - triggeredAt_ >= START_PLAYBACK_TIMEOUT) {
    const Tolvane::Cinematics::CinematicVideoReference* reference = videoClip.Get();
    engine::Log::Warning(engine::Format("CinematicPlayer: video '{0}' did not start playing within {1} seconds; finishing",
                                        reference != nullptr ? reference->VideoFileName() : std::string("(none)"),
                                        START_PLAYBACK_TIMEOUT),
                         this);
    Finish();
  }
}

// Ends the video earlyEndTime seconds before its real end, which takes a component that reports
// time and length.
void CinematicPlayer::CheckEnd() {
  if (!isPlaying) return;
  // The cooldown runs only once playback has been seen, since the method returns above until then.
  if (videoEndCooldownLeft > 0.0f) videoEndCooldownLeft -= engine::Time::Delta();
  if (videoEndCooldownLeft > 0.0f || didFinish || !(earlyEndTime > 0.0f)) return;
  const engine::MoviePlayer* component = videoPlayer.Get();
  if (component == nullptr || !component->IsPlaying()) return;
  // Worked out once, with 0 meaning not known yet. A length of 120 and an earlyEndTime of 0.5 give
  // 119.5. Without a usable length the stop time is the largest double, so this check never ends
  // the video.
  if (stopTime == 0.0) {
    const double length = component->Length();
    stopTime = length > 0.0 ? std::max(0.0, length - double(earlyEndTime)) : std::numeric_limits<double>::max();
  }
  const double time = component->Time();
  // An earlyEndTime as long as the video gives a stop time of 0; the second test then still waits
  // until playback has moved.
  if (time >= stopTime && time > 0.0) Finish();
}

// Follows playback by asking the player, and so also works for players without a component.
void CinematicPlayer::CheckEveryTenFrames() {
  CinematicVideoPlayer* player = cinematicVideoPlayer.get();
  if (player == nullptr || player->IsLoading() || loadingLevel || !videoTriggered) return;
  if (player->IsPlaying()) {
    // From now on a player that is not playing means the end, and OnFrame's start timeout no
    // longer applies.
    isWaitingToPlay = false;
    isPlaying = true;
    if (videoEndCooldownLeft <= 0.0f && willEndAtTime) {
      const float time = player->CurrentTime();
      // An endAtTime below 2 still lets 2 seconds play: with 1.5 the video ends at the first check
      // from 2.0 on.
      if (time >= 2.0f && time >= endAtTime) Finish();
    }
  } else if (!isWaitingToPlay) {
    // Reached when playback was seen earlier and has stopped, or when Skip cleared the waiting
    // flag.
    Finish();
  }
}

// ---- Finishing ----

void CinematicPlayer::Finish() {
  // Several checks and the end event can call this for the same video; only the first may restore
  // state or load a scene. StartVideo opens the way for the next run.
  if (didFinish) return;
  didFinish = true;
  if (videoType == VideoType::InGameVideo) {
    FinishInGame();
  } else {
    FinishScene();
  }
}

void CinematicPlayer::EnableImageEffects() {
  GameManager* manager = Manager();
  if (manager == nullptr) return;
  const bool gameplay = manager->IsGameplayScene();
  if (GameCameras* cams = GameCameras::instance()) cams->EnableImageEffects(gameplay, false);
}

// Puts the running scene back as it was: screen, image effects, quad, sound and game state.
void CinematicPlayer::FinishInGame() {
  RestoreScreen();
  EnableImageEffects();
  if (engine::MeshDraw* quad = myRenderer.Get()) quad->SetEnabled(false);
  if (engine::MeshDraw* blanker = selfBlanker.Get()) blanker->SetEnabled(false);
  if (engine::Snapshot* resume = masterResume.Get()) resume->BlendTo(0.0f);
  if (engine::SoundSource* extra = additionalAudio.Get(); extra != nullptr && !additionalAudioContinuesPastVideo) {
    extra->Stop();
  }
  // Callbacks are detached and the component reference is cleared before the player that owns the
  // component is disposed of.
  UnsubscribeVideo();
  videoPlayer = {};
  if (cinematicVideoPlayer != nullptr) {
    cinematicVideoPlayer->Stop();
    cinematicVideoPlayer->Dispose();
    // A StartVideo still waiting for loading sees the null pointer, leaves its loop and makes
    // PlayAndShow do nothing.
    cinematicVideoPlayer.reset();
  }
  // Also ends the fade loop of a Skip still under way.
  videoTriggered = false;
  if (GameManager* manager = Manager()) manager->SetState(GameState::PLAYING);
  // Sent last, so listeners find the game in the PLAYING state and the player gone.
  BroadcastEvent("CINEMATIC END");
}

// Moves on to the scene that follows the video. The player is left alone here, and OnDestroy
// disposes of it and restores the screen.
void CinematicPlayer::FinishScene() {
  EnableImageEffects();
  videoTriggered = false;
  GameManager* manager = Manager();
  // Shared by all branches that leave the scene. loadingLevel switches off the ten-frame check and
  // the start timeout while the next scene loads.
  auto leave = [&](bool justFade) {
    if (justFade) SendCameraFade("JUST FADE");
    if (UIManager* menus = ui.Get()) menus->SetState(UIState::INACTIVE);
    loadingLevel = true;
  };
  switch (videoType) {
    case VideoType::OpeningCutscene:
      leave(true);
      if (manager != nullptr) manager->StartRoutine(manager->LoadFirstScene());
      break;
    case VideoType::StagTravel:
      // No fade is sent from here, as StartStagFadeOut sends one on its own timer.
      leave(false);
      if (manager != nullptr) {
        const std::string nextScene = pd != nullptr ? pd->GetString("nextScene") : std::string();
        manager->ChangeToScene(nextScene, "door_stagExit", 0.0f);
      }
      break;
    case VideoType::OpeningPrologue:
      leave(true);
      if (manager != nullptr) manager->LoadOpeningCinematic();
      break;
    case VideoType::EndingA:
    case VideoType::EndingB:
    case VideoType::EndingC:
      leave(true);
      if (manager != nullptr) manager->LoadScene("End_Credits");
      break;
    case VideoType::EndingCV:
      leave(true);
      if (manager != nullptr) {
        // Without player data the usual credits scene is loaded.
        const bool bossRush = pd != nullptr && pd->GetBool("bossRushMode");
        manager->LoadScene(bossRush ? "CV_End_Sequence" : "End_Credits");
      }
      break;
    // Finish sends this type to FinishInGame, so the case only completes the switch.
    case VideoType::InGameVideo: break;
  }
}

// ---- Skip ----

engine::Routine CinematicPlayer::Skip() {
  // A video that was never triggered or has already finished has nothing to skip.
  if (!videoTriggered) co_return;
  // The cutscene skip runs this on the game manager: the cinematic may be gone after a wait.
  const engine::Ref<CinematicPlayer> self(this);
  // Scene videos fade through a broadcast event and then wait a fixed time for it: 2.3 seconds for
  // SLOW and 0.5 for NORMAL.
  if (videoType != VideoType::InGameVideo) {
    switch (fadeOutSpeed) {
      case FadeOutSpeed::SLOW:
        BroadcastEvent("START FADE");
        co_await engine::WaitSeconds{2.3f};
        if (!self) co_return;
        break;
      case FadeOutSpeed::NORMAL:
        BroadcastEvent("JUST FADE");
        co_await engine::WaitSeconds{0.5f};
        if (!self) co_return;
        break;
      case FadeOutSpeed::NONE:
        // Even without a fade the routine gives up one frame before it stops the player.
        co_await engine::NextFrame{};
        if (!self) co_return;
        break;
    }
  } else if (fadeOutSpeed == FadeOutSpeed::NONE) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  } else {
    const double duration = fadeOutSpeed == FadeOutSpeed::NORMAL ? 0.5 : 2.3;
    if (engine::MeshDraw* blanker = selfBlanker.Get()) blanker->SetEnabled(true);
    // Unscaled time lets the fade run on when the game's time scale is 0.
    const double start = engine::Time::UnscaledNowDouble();
    // The loop also stops when the video finishes by itself during the fade, because FinishInGame
    // clears this flag.
    while (videoTriggered) {
      const double elapsed = engine::Time::UnscaledNowDouble() - start;
      if (!(elapsed < duration)) break;
      // With NORMAL, 0.25 of 0.5 seconds gives an alpha of 0.5, so the blanker is half opaque and
      // the volume is down to 0.5.
      const float alpha = std::clamp(float(elapsed / duration), 0.0f, 1.0f);
      if (engine::MeshDraw* blanker = selfBlanker.Get(); blanker != nullptr && blanker->SharedMaterial()) {
        blanker->OwnMaterial()->SetColor(engine::Color{0.0f, 0.0f, 0.0f, alpha});
      }
      if (engine::SoundSource* own = audioSource.Get()) own->volume = std::clamp(1.0f - alpha, 0.0f, 1.0f);
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
  }
  // Only stops playback. Finish is reached through CheckEveryTenFrames, which finds the player no
  // longer playing; the pointer is already null if the video finished during the fade.
  if (cinematicVideoPlayer != nullptr) cinematicVideoPlayer->Stop();
  if (engine::SoundSource* own = audioSource.Get()) own->Stop();
  // A video skipped before it was seen playing ends on the next check as well, instead of
  // waiting for the start timeout.
  isWaitingToPlay = false;
}

// ---- Registration ----

REFLECT_ENUM(CinematicPlayer::MovieTrigger, "CinematicPlayer.MovieTrigger") {
  REFLECT_ENUM_VALUE(ON_START);
  REFLECT_ENUM_VALUE(MANUAL_TRIGGER);
}

REFLECT_ENUM(CinematicPlayer::FadeInSpeed, "CinematicPlayer.FadeInSpeed") {
  REFLECT_ENUM_VALUE(NORMAL);
  REFLECT_ENUM_VALUE(SLOW);
  REFLECT_ENUM_VALUE(NONE);
}

REFLECT_ENUM(CinematicPlayer::FadeOutSpeed, "CinematicPlayer.FadeOutSpeed") {
  REFLECT_ENUM_VALUE(NORMAL);
  REFLECT_ENUM_VALUE(SLOW);
  REFLECT_ENUM_VALUE(NONE);
}

REFLECT_ENUM(CinematicPlayer::VideoType, "CinematicPlayer.VideoType") {
  REFLECT_ENUM_VALUE(OpeningCutscene);
  REFLECT_ENUM_VALUE(StagTravel);
  REFLECT_ENUM_VALUE(InGameVideo);
  REFLECT_ENUM_VALUE(OpeningPrologue);
  REFLECT_ENUM_VALUE(EndingA);
  REFLECT_ENUM_VALUE(EndingB);
  REFLECT_ENUM_VALUE(EndingC);
  REFLECT_ENUM_VALUE(EndingCV);
}

REFLECT_TYPE(CinematicPlayer, engine::Component) {
  REFLECT_FIELD(videoClip);
  REFLECT_FIELD(additionalAudio);
  REFLECT_FIELD(additionalAudioContinuesPastVideo);
  REFLECT_FIELD(selfBlanker);
  REFLECT_FIELD(autoScaleToHUDCamera);
  REFLECT_FIELD(playTrigger);
  REFLECT_FIELD(fadeInSpeed);
  REFLECT_FIELD(delayBeforeFadeIn);
  REFLECT_FIELD(skipMode);
  REFLECT_FIELD(startSkipLocked);
  REFLECT_FIELD(fadeOutSpeed);
  REFLECT_FIELD(loopVideo);
  REFLECT_FIELD(prePlayFrames);
  REFLECT_FIELD(earlyEndTime);
  REFLECT_FIELD(endAtTime);
  REFLECT_FIELD(endAtTimeCondition);
  REFLECT_FIELD(endAtTimeConditionTarget);
  REFLECT_FIELD(useVideoAspect);
  REFLECT_FIELD(videoType);
  REFLECT_FIELD(faderStyle);
  REFLECT_FIELD(masterOff);
  REFLECT_FIELD(masterResume);
  // With MANUAL_TRIGGER, OnStart begins nothing, so playback waits for a call to
  // TriggerStartVideo.
  REFLECT_METHOD(TriggerStartVideo);
  REFLECT_METHOD(TriggerStopVideo);
  REFLECT_METHOD(UnlockSkip);
}
