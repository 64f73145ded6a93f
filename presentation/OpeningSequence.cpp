/*
 * Plays the opening cinematics and brings in the hero's scene and the first room, along one of two
 * routines that OnStart picks from the platform. StartAsync streams both scenes behind the
 * cinematics with activation held back; StartSync loads them one after the other once the chain
 * has stopped. While the chain plays, each routine sets the skip mode every frame from the charge
 * timer, which OnFrame advances and part changes and skips reset. Success ends in
 * CompleteWorldLoad, called from the world load's completion, and a failed load ends in Abandon.
 */
#include "presentation/OpeningSequence.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneLoadOp.h"
#include "engine/scene/Scenes.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"
#include "presentation/ChainSequence.h"
#include "presentation/GameCameras.h"
#include "ui/GlobalEnums.UI.h"
#include "ui/menus/UIManager.h"

using GlobalEnums::SkipPromptMode;

namespace {

constexpr float ReadyProgress = 0.9f;

void OpeningSequenceSendCameraFade(const char* eventName) {
  GameCameras* cams = GameCameras::instance();
  if (engine::Machine* fade = cams != nullptr ? cams->cameraFadeFSM.Get() : nullptr) fade->SendEvent(eventName);
}

void SetPlatformSceneLoadState(bool inProgress, bool highPriority) {
  if (Platform* platform = Platform::Current()) platform->SetSceneLoadState(inProgress, highPriority);
}

void SetLoadingPriority(engine::BackgroundLoadingPriority priority) {
  if (Platform* platform = Platform::Current()) platform->SetBackgroundLoadingPriority(priority);
}

// A missing operation counts as failed, so a load dropped by Abandon reads the same as one that
// could not finish.
bool HasFailed(const std::shared_ptr<engine::SceneLoadOp>& operation) { return operation == nullptr || operation->Failed(); }

}  // namespace

REFLECT_TYPE(OpeningSequence, engine::Component) {
  REFLECT_FIELD(chainSequence);
  REFLECT_FIELD(streamingLoadPriority);
  REFLECT_FIELD(completedLoadPriority);
  REFLECT_FIELD(skipChargeDuration);
  REFLECT_FIELD_NOSAVE(isAsync);
  REFLECT_FIELD_NOSAVE(isLevelReady);
  REFLECT_FIELD_NOSAVE(skipChargeTimer);
  REFLECT_METHOD(Skip);
}

bool OpeningSequence::IsLevelReady(const engine::SceneLoadOp* operation) {
  // Progress of 0.89 is not ready and 0.9 is; a null operation is simply not ready.
  return operation != nullptr && operation->Progress() >= ReadyProgress;
}

// ---- Lifecycle ----

void OpeningSequence::OnEnable() {
  if (ChainSequence* chain = chainSequence.Get()) {
    // Remembers which chain the token belongs to, so OnDisable unsubscribes from that one even if
    // chainSequence has been pointed elsewhere since.
    subscribedChain_ = chainSequence;
    transitionToken_ = chain->TransitionedToNextSequence.Add(*this, [this] { OnChangingSequences(); });
  }
}

void OpeningSequence::OnDisable() {
  if (ChainSequence* chain = subscribedChain_.Get()) chain->TransitionedToNextSequence.Remove(transitionToken_);
  subscribedChain_ = {};
  transitionToken_ = -1;
}

void OpeningSequence::OnDestroy() {
  // Only a routine that found a game manager sets the flag, so nothing is deregistered that was
  // never registered.
  if (!registered_) return;
  if (GameManager* manager = gm_.Get()) manager->DeregisterSkippable(this);
  registered_ = false;
}

void OpeningSequence::OnStart() {
  const Platform* platform = Platform::Current();
  // Kept in a field because OnChangingSequences reads it later; without a platform the synchronous
  // path runs.
  isAsync = platform != nullptr && platform->FetchScenesBeforeFade();
  StartRoutine(isAsync ? StartAsync() : StartSync());
}

// Unscaled time keeps the charge running at the same pace when the game clock is slowed or
// stopped.
void OpeningSequence::OnFrame() { skipChargeTimer += engine::Time::UnscaledDelta(); }

// ---- Skip modes ----

void OpeningSequence::SetSkipMode(SkipPromptMode mode) {
  InputHandler* input = InputHandler::Instance;
  // The playing loops call this every frame, so the handler is told only of real changes;
  // ForceSkipMode writes even an equal mode.
  if (input != nullptr && input->skipMode != mode) input->SetSkipMode(mode);
}

void OpeningSequence::ForceSkipMode(SkipPromptMode mode) {
  if (InputHandler* input = InputHandler::Instance) input->SetSkipMode(mode);
}

SkipPromptMode OpeningSequence::WantedSkipMode(bool levelReady) const {
  const ChainSequence* chain = chainSequence.Get();
  // The charge outranks loading. With a duration of 1.0, a timer of 0.4 gives NOT_SKIPPABLE even
  // when the levels are ready; at 1.2 the answer depends on levelReady alone.
  if ((chain != nullptr && chain->IsCurrentSkipped()) || skipChargeTimer < skipChargeDuration) {
    return SkipPromptMode::NOT_SKIPPABLE;
  }
  return levelReady ? SkipPromptMode::SKIP_PROMPT : SkipPromptMode::NOT_SKIPPABLE_DUE_TO_LOADING;
}

// ---- Routines ----

void OpeningSequence::BeginCinematics() {
  // Must come first: both routines register the skippable through gm_ straight after this call.
  gm_ = engine::Ref<GameManager>(GameManager::instance());
  OpeningSequenceSendCameraFade("FADE SCENE IN");
  if (GameCameras* cams = GameCameras::instance()) cams->DisableImageEffects();
  engine::Machine::Broadcast(engine::EventId::GetOrCreate("START FADE OUT"));
  if (UIManager* ui = UIManager::UnsafeInstance()) ui->SetState(GlobalEnums::UIState::CUTSCENE);
}

engine::Routine OpeningSequence::StartAsync() {
  BeginCinematics();
  ForceSkipMode(SkipPromptMode::NOT_SKIPPABLE_DUE_TO_LOADING);
  if (GameManager* manager = gm_.Get(); manager != nullptr && !registered_) {
    manager->RegisterSkippable(this);
    registered_ = true;
  }
  if (ChainSequence* chain = chainSequence.Get()) chain->Begin();

  SetPlatformSceneLoadState(true, false);
  SetLoadingPriority(streamingLoadPriority);
  asyncOstrelLoad = engine::Scenes::LoadAsync(HeroSceneName, engine::LoadMode::Additive);
  // Holding activation back lets the scenes load without replacing or joining the opening while it
  // plays.
  asyncOstrelLoad->allowActivation = false;
  asyncWorldLoad = engine::Scenes::LoadAsync(FirstLevelName, engine::LoadMode::Single);
  asyncWorldLoad->allowActivation = false;
  isLevelReady = false;

  // The chain is looked up again after each suspension because it may have gone in between; a
  // vanished chain counts as finished.
  while (chainSequence.Get() != nullptr && chainSequence.Get()->IsPlaying()) {
    if (HasFailed(asyncOstrelLoad) || HasFailed(asyncWorldLoad)) {
      Abandon();
      co_return;
    }
    // Once true, readiness is not tested again, so the message appears once and skipping is not
    // withdrawn for loading. The world load is asked only after the hero's load is ready.
    if (!isLevelReady) {
      if (IsLevelReady(asyncOstrelLoad.get())) {
        isLevelReady = IsLevelReady(asyncWorldLoad.get());
        if (isLevelReady) engine::Log::Info("Levels are ready before cinematics are finished. Cinematics made skippable.");
      } else {
        isLevelReady = false;
      }
    }
    SetSkipMode(WantedSkipMode(isLevelReady));
    co_await engine::NextFrame{};
  }

  if (!isLevelReady) engine::Log::Info("Cinematics are finished before levels are ready. Blocking.");
  SetLoadingPriority(completedLoadPriority);
  ForceSkipMode(SkipPromptMode::NOT_SKIPPABLE);
  co_await engine::WaitSeconds(LastPictureHold);

  SetPlatformSceneLoadState(true, true);
  // The local pointer keeps the operation alive across the wait, even if the member is reset
  // meanwhile. Activation may already have been allowed by OnChangingSequences.
  std::shared_ptr<engine::SceneLoadOp> heroLoad = asyncOstrelLoad;
  heroLoad->allowActivation = true;
  co_await heroLoad;
  asyncOstrelLoad.reset();
  if (heroLoad->Failed() || HasFailed(asyncWorldLoad)) {
    Abandon();
    co_return;
  }

  // The manager is prepared while the world load is still held back, so it knows the next scene
  // before that scene can activate.
  if (GameManager* manager = gm_.Get()) {
    manager->OnWillActivateFirstLevel();
    manager->nextSceneName = FirstLevelName;
  }
  std::shared_ptr<engine::SceneLoadOp> worldLoad = asyncWorldLoad;
  // Captures a copy of the manager reference instead of this, which may be gone by then. The load
  // is captured as a raw pointer, since a shared one would make the operation own itself through
  // its own callback.
  worldLoad->completed.Add([manager = gm_, worldLoad = worldLoad.get()](engine::AsyncOp&) {
    if (worldLoad->Failed()) return;
    CompleteWorldLoad(manager, true);
  });
  worldLoad->allowActivation = true;
  // The single load replaces the opening scene: this routine ends with it unless the load fails.
  co_await worldLoad;
  asyncWorldLoad.reset();
  if (worldLoad->Failed()) Abandon();
}

engine::Routine OpeningSequence::StartSync() {
  engine::Log::Info("Starting opening sequence.");
  BeginCinematics();
  if (GameManager* manager = gm_.Get(); manager != nullptr && !registered_) {
    manager->RegisterSkippable(this);
    registered_ = true;
  }
  if (ChainSequence* chain = chainSequence.Get()) chain->Begin();

  while (chainSequence.Get() != nullptr && chainSequence.Get()->IsPlaying()) {
    // Nothing loads during the cinematics here, so passing true leaves the charge and a pending
    // skip as the only limits.
    SetSkipMode(WantedSkipMode(true));
    co_await engine::NextFrame{};
  }

  ForceSkipMode(SkipPromptMode::NOT_SKIPPABLE);
  SetPlatformSceneLoadState(true, true);
  // Activation is not held back on this path: the first room is requested only after the hero's
  // scene has finished.
  std::shared_ptr<engine::SceneLoadOp> heroLoad = engine::Scenes::LoadAsync(HeroSceneName, engine::LoadMode::Additive);
  co_await heroLoad;
  if (heroLoad->Failed()) {
    Abandon();
    co_return;
  }

  if (GameManager* manager = gm_.Get()) {
    manager->OnWillActivateFirstLevel();
    manager->nextSceneName = FirstLevelName;
  }
  std::shared_ptr<engine::SceneLoadOp> worldLoad = engine::Scenes::LoadAsync(FirstLevelName, engine::LoadMode::Single);
  worldLoad->completed.Add([manager = gm_, load = worldLoad.get()](engine::AsyncOp&) {
    if (load->Failed()) return;
    // This path never changed the loading priority, so there is none to restore.
    CompleteWorldLoad(manager, false);
  });
  co_await worldLoad;
  if (worldLoad->Failed()) Abandon();
}

// Static, so it needs only the manager reference and live singletons. Scene references are set up
// before the scene begins, and the level is announced ready after that. Image effects, switched
// off by BeginCinematics, return even without a manager, and the platform's loading state is
// cleared last.
void OpeningSequence::CompleteWorldLoad(engine::Ref<GameManager> manager, bool restorePriority) {
  Platform* platform = Platform::Current();
  if (restorePriority && platform != nullptr) platform->RestoreBackgroundLoadingPriority();
  if (GameManager* gm = manager.Get()) {
    gm->SetupSceneRefs(true);
    gm->BeginScene();
    gm->OnNextLevelReady();
  }
  if (GameCameras* cams = GameCameras::instance()) cams->EnableImageEffects(true, false);
  if (platform != nullptr) platform->SetSceneLoadState(false, false);
}

void OpeningSequence::Abandon() {
  // The engine has logged the failed load; the cinematics stop and nothing waits any more.
  if (ChainSequence* chain = chainSequence.Get()) chain->Skip();
  ForceSkipMode(SkipPromptMode::NOT_SKIPPABLE);
  if (Platform* platform = Platform::Current()) {
    platform->RestoreBackgroundLoadingPriority();
    platform->SetSceneLoadState(false, false);
  }
  // Dropping both operations leaves OnChangingSequences with nothing to activate.
  asyncOstrelLoad.reset();
  asyncWorldLoad.reset();
}

// ---- Parts and skips ----

void OpeningSequence::OnChangingSequences() {
  engine::Log::Info("Opening sequience changing sequences.");
  // Each new part has to earn its own charge before it can be skipped.
  skipChargeTimer = 0.0f;
  // In the background mode the first change of part lets the hero's scene activate while the
  // cinematics go on; the first room stays held until StartAsync releases it.
  if (isAsync && asyncOstrelLoad != nullptr && !asyncOstrelLoad->allowActivation) asyncOstrelLoad->allowActivation = true;
}

engine::Routine OpeningSequence::Skip() {
  engine::Log::Info("Opening sequience skipping.");
  ChainSequence* chain = chainSequence.Get();
  if (chain == nullptr) co_return;
  // The game manager hosts this routine: the opening may be gone when it resumes.
  const engine::Ref<OpeningSequence> self(this);
  chain->SkipSingle();
  while (true) {
    OpeningSequence* opening = self.Get();
    const ChainSequence* current = opening != nullptr ? opening->chainSequence.Get() : nullptr;
    if (current == nullptr || !current->IsCurrentSkipped()) break;
    // Holds the charge at zero until the skipped part has given way. If that takes 0.5 seconds,
    // the next part still needs its full 1.0 second at the default duration.
    opening->skipChargeTimer = 0.0f;
    co_await engine::NextFrame{};
  }
}
