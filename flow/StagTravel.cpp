/*
 * Runs the travel video and requests the transition to the next room in one of two ways. Where the
 * platform fetches before the fade, the request goes out at once, the video loops, and activation
 * waits for the flag that Skip sets after its fade. Elsewhere the video plays once and the request
 * follows at the transition point, at the video's end or after a skip. The load info passes the
 * manager's callbacks on to this component through a reference that may become empty.
 */
#include "flow/StagTravel.h"

#include "engine/core/Time.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "presentation/CinematicSequence.h"
#include "presentation/GameCameras.h"

using GlobalEnums::SkipPromptMode;

namespace {

void SendCameraFade(const char* eventName) {
  GameCameras* cams = GameCameras::instance();
  if (engine::Machine* fade = cams != nullptr ? cams->cameraFadeFSM.Get() : nullptr) fade->SendEvent(eventName);
}

void SetSkipMode(SkipPromptMode mode) {
  if (InputHandler* input = InputHandler::Instance) input->SetSkipMode(mode);
}

}  // namespace

void StagTravel::StagTravelAsyncLoadInfo::NotifyFetchComplete() {
  SceneLoadInfo::NotifyFetchComplete();
  if (StagTravel* travel = stagTravel.Get()) travel->NotifyFetchComplete();
}

bool StagTravel::StagTravelAsyncLoadInfo::IsReadyToActivate() {
  // A travel scene that has gone can no longer hold the destination back.
  const StagTravel* travel = stagTravel.Get();
  return SceneLoadInfo::IsReadyToActivate() && (travel == nullptr || travel->IsReadyToActivate());
}

// Turns the image effects that Travel disabled back on. It works through the cameras and not the
// travel component, which may be gone by now.
void StagTravel::StagTravelAsyncLoadInfo::NotifyFinished() {
  SceneLoadInfo::NotifyFinished();
  SendCameraFade("FADE SCENE OUT INSTANT");
  if (GameCameras* cams = GameCameras::instance()) cams->EnableImageEffects(true, false);
}

// From here a skip is possible, and OnFrame may start one itself. With a fetch done at 2 s and a
// minimum load duration of 5 s, that happens in the first frame past 5 s.
void StagTravel::NotifyFetchComplete() {
  isFetchComplete = true;
  SetSkipMode(SkipPromptMode::SKIP_INSTANT);
}

void StagTravel::FillRequest(GameManager::SceneLoadInfo& info) const {
  const GameManager* gm = GameManager::UnsafeInstance();
  info.SceneName = gm != nullptr && gm->playerData != nullptr ? gm->playerData->nextScene : std::string();
  info.EntryGateName = EntryGate;
  // The travel sends its own fade events, so the transition is told not to fade the camera.
  info.PreventCameraFadeOut = true;
  info.Visualization = GameManager::SceneLoadVisualizations::Custom;
}

void StagTravel::OnStart() { StartRoutine(Travel()); }

engine::Routine StagTravel::Travel() {
  GameManager* gm = GameManager::instance();
  if (gm != nullptr) {
    gm->RegisterSkippable(this);
    // Remembered so that OnDestroy withdraws only a registration that was made.
    registered_ = true;
  }
  const Platform* platform = Platform::Current();
  isAsync = platform != nullptr && platform->FetchScenesBeforeFade();
  if (GameCameras* cams = GameCameras::instance()) cams->DisableImageEffects();
  SendCameraFade("FADE SCENE IN");

  CinematicSequence* cinematic = cinematicSequence.Get();
  if (isAsync) {
    // Skipping stays closed until NotifyFetchComplete opens it, and the loop covers a fetch that
    // outlasts the video.
    SetSkipMode(SkipPromptMode::NOT_SKIPPABLE);
    if (cinematic != nullptr) {
      cinematic->SetIsLooping(true);
      cinematic->Begin();
    }
    if (gm != nullptr) {
      auto info = std::make_shared<StagTravelAsyncLoadInfo>(*this);
      FillRequest(*info);
      gm->BeginSceneTransition(std::move(info));
    }
    co_return;
  }

  SetSkipMode(SkipPromptMode::SKIP_INSTANT);
  if (cinematic != nullptr) {
    cinematic->SetIsLooping(false);
    cinematic->Begin();
  }
  // Without a video player there is no point to wait for.
  while (true) {
    const CinematicSequence* playing = cinematicSequence.Get();
    const CinematicVideoPlayer* video = playing != nullptr ? playing->VideoPlayer() : nullptr;
    // The negated comparison ends the wait at exactly 3.9 s. A video of 3 s ends it through
    // IsPlaying instead.
    if (playing == nullptr || !playing->IsPlaying() || isSkipFadeComplete || video == nullptr ||
        !(video->CurrentTime() < TransitionPoint)) {
      break;
    }
    co_await engine::NextFrame{};
  }
  SendCameraFade("FADE OUT INSTANT");
  // Gives the fade event one frame before the transition begins.
  co_await engine::NextFrame{};
  if (GameManager* manager = GameManager::UnsafeInstance()) {
    auto info = std::make_shared<GameManager::SceneLoadInfo>();
    FillRequest(*info);
    manager->BeginSceneTransition(std::move(info));
  }
  isReadyToActivate = true;
}

void StagTravel::OnFrame() {
  currentDuration += engine::Time::UnscaledDelta();
  // Skip has its own minimum: with a load minimum of 3 s and a skip minimum of 5 s, it returns at
  // once and is started again each frame until 5 s have passed.
  if (isAsync && !isSkipping && isFetchComplete && currentDuration > minimumLoadDuration) StartRoutine(Skip());
}

// Serves both modes: isSkipFadeComplete ends the wait in Travel, isReadyToActivate lets a fetched
// destination activate. Both are set only after the fade has had its time.
engine::Routine StagTravel::Skip() {
  if (isSkipping || currentDuration < minimumSkipDuration) co_return;
  isSkipping = true;
  SendCameraFade("FADE OUT");
  co_await engine::WaitRealSeconds(SkipFadeTime);
  isSkipFadeComplete = true;
  isReadyToActivate = true;
}

void StagTravel::OnDestroy() {
  if (!registered_) return;
  if (GameManager* gm = GameManager::UnsafeInstance()) gm->DeregisterSkippable(this);
}

REFLECT_TYPE(StagTravel, engine::Component) {
  REFLECT_FIELD(cinematicSequence);
  REFLECT_FIELD(minimumLoadDuration);
  REFLECT_FIELD(minimumSkipDuration);
  REFLECT_FIELD_NOSAVE(isAsync);
  REFLECT_FIELD_NOSAVE(currentDuration);
  REFLECT_FIELD_NOSAVE(isFetchComplete);
  REFLECT_FIELD_NOSAVE(isReadyToActivate);
  REFLECT_FIELD_NOSAVE(isSkipping);
  REFLECT_FIELD_NOSAVE(isSkipFadeComplete);
  REFLECT_METHOD(Skip);
}
