/*
 * Drives one room change as a single coroutine: Begin starts Run on the runner, and Run goes
 * through the phases in order, stamping their times and raising the owner's events between them.
 * Two polling loops hold it until the owner permits the fetch and the activation. A failed fetch
 * or activation leaves through EndFailed, which raises Finish too, so both outcomes end in the
 * same event. Run also shares static queues with SceneAdditiveLoadConditional and ScenePreloader,
 * which a registered module clears at the end of an engine run.
 */
#include "flow/SceneLoad.h"

#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "flow/SceneAdditiveLoadConditional.h"
#include "flow/ScenePreloader.h"
#include "foundation/GCManager.h"

namespace {

// The loading statics belong to one engine run: queued boss loads, held preloads and the
// transition-began listeners of a finished run must not reach the next one.
void ResetLoadingState() {
  SceneAdditiveLoadConditional::additiveSceneLoads.clear();
  SceneAdditiveLoadConditional::loadInSequence = false;
  ScenePreloader::pendingOperations.clear();
  ScenePreloader::completedOperations.clear();
  GameManager::SceneTransitionBegan.Clear();
}

// Evaluated during static initialisation, so no caller has to hook up ResetLoadingState.
const bool sceneLoadRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"SceneLoading", 0, nullptr, &ResetLoadingState});
  return true;
}();

void LogGuardFailure(std::string_view stepName, const std::exception& error) {
  engine::Log::Error(
      engine::Format("Exception in responders to {0}. Attempting to continue load regardless.", stepName));
  engine::Log::Exception(error.what());
}

}  // namespace

SceneLoad::SceneLoad(engine::Component& runner_, std::string targetSceneName_)
    : runner(&runner_), targetSceneName(std::move(targetSceneName_)) {}

// shared_from_this needs a shared pointer that already owns this load. If the runner is gone, no
// routine starts and no event is raised.
void SceneLoad::Begin() {
  if (engine::Component* host = runner.Get()) host->StartRoutine(Run(shared_from_this()));
}

// A phase needs both stamps to have a duration, so LoadBoss gives no value when no extra scene was
// queued. A phase begun at 12.5 and ended at 14.0 gives 1.5 seconds.
std::optional<float> SceneLoad::GetDuration(Phases phase) const {
  const PhaseInfo& info = phaseInfos[static_cast<size_t>(phase)];
  if (!info.BeginTime || !info.EndTime) return std::nullopt;
  return *info.EndTime - *info.BeginTime;
}

void SceneLoad::RecordBegin(Phases phase) {
  phaseInfos[static_cast<size_t>(phase)].BeginTime = engine::Time::RealTime();
}

void SceneLoad::RecordEnd(Phases phase) {
  phaseInfos[static_cast<size_t>(phase)].EndTime = engine::Time::RealTime();
}

void SceneLoad::RaiseGuarded(engine::Event<>& event, std::string_view eventName) {
  if (event.Empty()) return;
  try {
    event.Raise();
  } catch (const std::exception& error) {
    LogGuardFailure(engine::Format("SceneLoad.{0}", eventName), error);
  }
}

// `self` keeps the load alive for the routine's whole run, whatever the owner does with its copy.
engine::Routine SceneLoad::Run(std::shared_ptr<SceneLoad> self) {
  SceneLoad& load = *self;
  // Set before the first wait, so that components enabled by the new room's activation queue their
  // extra scenes for the LoadBoss phase instead of loading them at once.
  SceneAdditiveLoadConditional::loadInSequence = true;
  co_await ScenePreloader::FinishPendingOperations();

  load.RecordBegin(Phases::FetchBlocked);
  while (!load.IsFetchAllowed) co_await engine::NextFrame{};
  load.RecordEnd(Phases::FetchBlocked);

  load.RecordBegin(Phases::Fetch);
  std::shared_ptr<engine::SceneLoadOp> op =
      engine::Scenes::LoadAsync(load.targetSceneName, engine::LoadMode::Additive);
  // Activation is held back, so the loop below waits for a progress of 0.9 rather than for
  // completion. It also leaves on failure, when that progress may not be reached.
  op->allowActivation = false;
  while (op->Progress() < 0.9f && !op->Failed()) co_await engine::NextFrame{};
  if (op->Failed()) {
    load.RecordEnd(Phases::Fetch);
    load.EndFailed();
    co_return;
  }
  load.RecordEnd(Phases::Fetch);
  load.RaiseGuarded(load.FetchComplete, "FetchComplete");
  load.RecordBegin(Phases::ActivationBlocked);

  while (!load.IsActivationAllowed) co_await engine::NextFrame{};
  load.RecordEnd(Phases::ActivationBlocked);
  load.RecordBegin(Phases::Activation);
  // Raised while the operation is still held, which gives subscribers a last point to act before
  // the new room is activated.
  load.RaiseGuarded(load.WillActivate, "WillActivate");
  op->allowActivation = true;
  if (!op->IsDone()) co_await op;
  load.RecordEnd(Phases::Activation);
  // Fetched but refused while its objects were made (a builder that threw, a bad field): the
  // engine activated nothing, so the old room must stay.
  if (op->Failed()) {
    load.EndFailed();
    co_return;
  }
  load.RaiseGuarded(load.ActivationComplete, "ActivationComplete");

  // This phase and the next are stamped even when their flags are off, so their durations then
  // read close to zero instead of having no value.
  load.RecordBegin(Phases::UnloadUnusedAssets);
  if (load.IsUnloadAssetsRequired) {
    std::shared_ptr<engine::AsyncOp> release = engine::Assets::ReleaseUnused();
    if (!release->IsDone()) co_await release;
  }
  load.RecordEnd(Phases::UnloadUnusedAssets);

  load.RecordBegin(Phases::GarbageCollect);
  if (load.IsGarbageCollectRequired) GCManager::Collect();
  load.RecordEnd(Phases::GarbageCollect);

  load.RaiseGuarded(load.Complete, "Complete");
  load.RecordBegin(Phases::StartCall);
  // StartCalled follows Complete by one frame, and the StartCall phase times that wait.
  co_await engine::NextFrame{};
  load.RecordEnd(Phases::StartCall);
  load.RaiseGuarded(load.StartCalled, "StartCalled");

  if (SceneAdditiveLoadConditional::ShouldLoadBoss()) {
    load.RecordBegin(Phases::LoadBoss);
    co_await SceneAdditiveLoadConditional::LoadAll();
    load.RecordEnd(Phases::LoadBoss);
    // One guard covers both calls: when a BossLoaded responder throws, the manager's LoadedBoss is
    // skipped and the load still goes on to Finish.
    try {
      if (!load.BossLoaded.Empty()) load.BossLoaded.Raise();
      if (GameManager* manager = GameManager::UnsafeInstance()) manager->LoadedBoss();
    } catch (const std::exception& error) {
      LogGuardFailure("SceneLoad.BossLoaded", error);
    }
  }

  load.ReleasePreloads();
  // Set before the event, so a Finish subscriber already reads the load as finished.
  load.IsFinished = true;
  load.RaiseGuarded(load.Finish, "Finish");
}

void SceneLoad::ReleasePreloads() {
  try {
    ScenePreloader::Cleanup();
  } catch (const std::exception& error) {
    LogGuardFailure("ScenePreloader.Cleanup", error);
  }
}

void SceneLoad::EndFailed() {
  engine::Log::Error(
      engine::Format("SceneLoad: the scene {0} could not be loaded; the load ends here.", targetSceneName));
  // Preloads finished for this load would otherwise stay held until some later load ends.
  ReleasePreloads();
  // Both flags are set before Finish is raised, so its subscribers can tell a failed load from a
  // good one.
  IsFailed = true;
  IsFinished = true;
  RaiseGuarded(Finish, "Finish");
}
