#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
}  // namespace engine

// Loads the next room of one scene transition in eight timed phases and tells its owner,
// through its events, when each point is reached. It owns no policy: the owner sets the two
// permissions and the two requirement flags at any time, and the loader reads them when it
// reaches the point where they matter. Every event is raised in a guard, so a failing
// subscriber never stops a load. Held by shared pointer: the owner may drop its copy inside the
// Finish event while the load routine still holds its own.
class SceneLoad : public std::enable_shared_from_this<SceneLoad> {
 public:
  enum class Phases : int {
    FetchBlocked = 0,
    Fetch = 1,
    ActivationBlocked = 2,
    Activation = 3,
    UnloadUnusedAssets = 4,
    GarbageCollect = 5,
    StartCall = 6,
    LoadBoss = 7,
  };
  static constexpr int PhaseCount = 8;

  // Real seconds since the app started; no value until recorded.
  struct PhaseInfo {
    std::optional<float> BeginTime;
    std::optional<float> EndTime;
  };

  SceneLoad(engine::Component& runner, std::string targetSceneName);

  const std::string& TargetSceneName() const noexcept { return targetSceneName; }
  // Starts the load routine on the runner; once begun a load runs to its end.
  void Begin();
  std::optional<float> BeginTime() const { return phaseInfos[0].BeginTime; }
  std::optional<float> GetDuration(Phases phase) const;

  bool IsFetchAllowed = false;
  bool IsActivationAllowed = false;
  bool IsUnloadAssetsRequired = false;
  bool IsGarbageCollectRequired = false;
  bool IsFinished = false;
  // Set when the engine could not load the target scene (unknown, or refused while its objects
  // were made): nothing was activated, completed preloads were released, and the load went
  // straight to Finish.
  bool IsFailed = false;

  engine::Event<> FetchComplete;
  engine::Event<> WillActivate;
  engine::Event<> ActivationComplete;
  engine::Event<> Complete;
  engine::Event<> StartCalled;
  engine::Event<> BossLoaded;
  engine::Event<> Finish;

 private:
  static engine::Routine Run(std::shared_ptr<SceneLoad> self);
  void RecordBegin(Phases phase);
  void RecordEnd(Phases phase);
  void RaiseGuarded(engine::Event<>& event, std::string_view eventName);
  void ReleasePreloads();
  void EndFailed();

  engine::Ref<engine::Component> runner;
  std::string targetSceneName;
  std::array<PhaseInfo, PhaseCount> phaseInfos;
};
