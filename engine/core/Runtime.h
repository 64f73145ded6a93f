#pragma once

// The engine's running state, private to engine/: the clocks, the scenes, the lifecycle, the
// per-phase dispatch lists, routines, delayed calls and destroys. Game code uses the public
// facades (Engine, Time, World, SceneObject, Component) instead.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SlabHeap.h"

namespace engine {

class Runtime;

struct RoutineTask {
  static void* operator new(std::size_t size) { return SlabHeap::Allocate(size); }
  static void operator delete(void* task, std::size_t size) noexcept { SlabHeap::Free(task, size); }

  Routine routine;
  Ref<Component> host;
  // The method name of a routine started by name; empty otherwise.
  std::string name;
  uint32_t generation = 0;
  // Its entry in the scheduler's frame list, if it waits there.
  static constexpr uint32_t NotListed = ~0u;
  uint32_t listed = NotListed;
};

class RoutineScheduler {
 public:
  RoutineHandle Start(Component& host, Routine routine, std::string_view name = {});
  void Stop(RoutineHandle handle);
  void StopHostedBy(Component& host);
  // Stops every routine of `host` that was started under `name`.
  void StopNamed(Component& host, std::string_view name);
  bool IsRunning(RoutineHandle handle) const;
  void ResumeFrameWaiters();
  void ResumeEndOfFrame();
  void ResumePhysicsStep();
  size_t Count() const { return live_; }
  void Clear();

  // Held while the runtime takes objects out of the active tree. Leaving the tree (like being
  // destroyed) stops every routine the object's components host; until those stops are done,
  // a step checks its host first. Outside such a span a routine's host is known to be alive
  // and active, so steps skip the look-up.
  class HostsLeaving {
   public:
    explicit HostsLeaving(RoutineScheduler& scheduler) : scheduler_(scheduler) { ++scheduler_.hostsLeaving_; }
    ~HostsLeaving() { --scheduler_.hostsLeaving_; }
    HostsLeaving(const HostsLeaving&) = delete;
    HostsLeaving& operator=(const HostsLeaving&) = delete;

   private:
    RoutineScheduler& scheduler_;
  };

 private:
  // One routine waiting in the frame list. It carries what the per-frame pass needs (its wait,
  // its time limit and promise), so that a routine whose wait is not over costs one look at this
  // entry, and a resumed one touches only its own frame.
  struct FrameWaiter {
    Routine::promise_type* root;  // null once the routine has ended (End clears it)
    double until;                 // Seconds, RealSeconds
    uint32_t slot;
    WaitKind kind;
  };

  RoutineTask* Find(RoutineHandle handle) const;
  RoutineHandle HandleOf(uint32_t slot) const;
  // Runs one step of the routine in `slot`: true when it waits again (its wait is on `root`),
  // false when it has ended (and is gone). Defined inline in the scheduler's source, the only
  // place that calls it, so that the per-frame pass takes it inline. The caller holds a
  // callback span of the runtime.
  bool Run(uint32_t slot, Routine::promise_type& root);
  // Ends a routine whose step came back stopped, failed or finished, logging a failure.
  void Settle(uint32_t slot, Routine::promise_type& root);
  bool HostActive(uint32_t slot) const;
  // Runs one step and files the task by its new wait.
  void Step(uint32_t slot);
  void File(uint32_t slot, Routine::promise_type& root);
  // Ends the task now, or (when its step is running) marks it to end once the step returns.
  void StopTask(uint32_t slot, RoutineTask& task);
  void End(uint32_t slot);
  // Whether a routine or operation wait is over (in a frame after the one it began in).
  bool Ready(const Routine::WaitState& wait) const;
  // The frame pass's look at entry `index`: steps the routine when its wait is over. False
  // when the entry is to leave the list (the routine ended, or now waits elsewhere).
  bool Visit(size_t index, Runtime& rt);
  // Moves a frame list entry down while the list closes up, keeping its task's note of it.
  void MoveEntry(size_t from, size_t to);
  // Whether the wait of the frame list's entry `index` is over, in a frame after the one it
  // began in. Runs a predicate wait's predicate.
  bool WaitOver(uint32_t index, Runtime& rt);

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::vector<uint32_t> generations_;
  std::vector<uint32_t> free_;
  std::vector<FrameWaiter> frameWaiters_;
  // Where the waits filed in frame `frameOfFirst_` begin in the list.
  size_t firstOfFrame_ = 0;
  int frameOfFirst_ = -1;
  // These name slot and generation, as the frame list does.
  std::vector<RoutineHandle> endOfFrameWaiters_;
  std::vector<RoutineHandle> physicsWaiters_;
  int hostsLeaving_ = 0;
  size_t live_ = 0;
};

class Runtime {
 public:
  static Runtime& Get();
  static Runtime* Instance() noexcept { return instance_; }

  explicit Runtime(EngineConfig config);
  ~Runtime();

  void Frame();

  // Clocks.
  struct Clocks {
    double delta = 0, unscaledDelta = 0, smoothDelta = 0;
    double fixedDelta = 0.02;
    double now = 0, unscaledNow = 0, fixedNow = 0, levelStart = 0;
    double accumulator = 0;
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inPhysics = false;
    int targetFrameRate = -1;
    int vSyncCount = 0;
  } time;
  double RealTime() const { return clock_->RealTime(); }
  ManualClock* Manual() const { return manual_; }
  void ResetLevelTime() { time.levelStart = time.now; }

  // Scenes.
  std::vector<std::unique_ptr<Scene>> scenes;  // normal scenes, load order
  std::unique_ptr<Scene> persistent;
  std::unique_ptr<Scene> assets;
  Scene* active = nullptr;
  std::vector<Scene*> activationHistory;  // most recent last
  Event<Scene*, Scene*> activeChanged;
  void SetActiveScene(Scene& scene);
  void RemoveScene(Scene& scene);

  // Lifecycle.
  uint64_t NextSequence() { return ++sequence_; }
  void OnAttached(Component& component);
  void RefreshActive(SceneObject& object);  // after a parent or active-flag change
  void SetComponentEnabled(Component& component, bool enabled);
  void Destroy(Object& object);
  void DestroyAfter(Object& object, double seconds);
  void DestroyNow(Object& object);
  void FlushGraveyardIfIdle();
  void Bury(std::unique_ptr<Object> object) { graveyard_.push_back(std::move(object)); }
  void QueueStart(Component& component);

  // Game code runs inside a callback span: destroyed objects wait in the graveyard until the
  // outermost span ends.
  class CallbackSpan {
   public:
    explicit CallbackSpan(Runtime& rt) noexcept : rt_(rt) { ++rt_.callbackDepth_; }
    ~CallbackSpan() { --rt_.callbackDepth_; }
    CallbackSpan(const CallbackSpan&) = delete;
    CallbackSpan& operator=(const CallbackSpan&) = delete;

   private:
    Runtime& rt_;
  };

  // Runs fn, logging an escaping exception with `context`.
  template <class F>
  void Guarded(const Object* context, F&& fn) {
    ++callbackDepth_;
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Exception(e.what(), context);
    } catch (...) {
      Log::Exception("unknown exception", context);
    }
    --callbackDepth_;
  }

  RoutineScheduler routines;

  // Delayed calls.
  void AddCall(Component& component, std::string_view method, double delay, double interval, bool repeating);
  void CancelCalls(Component& component, std::string_view method);
  bool HasCall(const Component& component, std::string_view method) const;

  // Hooks.
  int AddHook(FramePoint point, int order, std::function<void()> hook);
  void RemoveHook(int token);
  Engine::GuiDriver guiDriver;

  bool quitRequested = false;
  bool hasQuit = false;
  const EngineConfig& Config() const { return config_; }

 private:
  enum PhaseBit : uint8_t { PhysicsBit = 1, FrameBit = 2, LateBit = 4, GuiBit = 8 };
  // The components themselves, by execution order then creation (both fixed once attached, so
  // the list keeps no copy of them): entries of destroyed components are skipped by their flag
  // and taken out (PurgePhases) before the graveyard frees them.
  struct PhaseList {
    std::vector<Component*> entries;
    bool dirty = false;
  };
  struct PendingCall {
    Ref<Component> target;
    std::string method;
    double due;
    double interval;
    uint64_t sequence;
    int issuedFrame;
    bool immediate;
    bool repeating;
    bool cancelled = false;
  };
  struct Hook {
    int token;
    FramePoint point;
    int order;
    std::function<void()> fn;
  };
  struct TimedDestroy {
    Ref<Object> object;
    double due;
  };

  void RunPendingStarts();
  void JoinPhases(Component& component);
  template <void (Component::*Step)()>
  void Dispatch(PhaseList& list);
  // Logs the exception being handled, with `context`.
  static void LogEscaped(const Object* context);
  void RunHooks(FramePoint point);
  void RunCalls();
  void RunDestroys();
  void RunPhysicsSteps();
  void FireQuit();
  void Activate(SceneObject& object);
  void Deactivate(SceneObject& object);
  void CreateAndEnable(Component& component);
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void FlushGraveyard();
  void NoteDestroyed(Component& component);
  void PurgePhases();

  static Runtime* instance_;
  EngineConfig config_;
  std::unique_ptr<Clock> clock_;
  ManualClock* manual_ = nullptr;
  uint64_t sequence_ = 0;
  int callbackDepth_ = 0;
  std::vector<std::pair<Ref<Component>, int>> startQueue_;
  PhaseList physicsList_, frameList_, lateList_, guiList_;
  bool phasesHoldDestroyed_ = false;
  std::vector<PendingCall> calls_;
  uint64_t callSequence_ = 0;
  // Replaced, never changed in place, so that a run of hooks needs no copy of its own.
  std::shared_ptr<const std::vector<Hook>> hooks_ = std::make_shared<const std::vector<Hook>>();
  int nextHookToken_ = 1;
  std::vector<Ref<Object>> pendingDestroys_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<std::unique_ptr<Object>> graveyard_;
};

}  // namespace engine
