#include "engine/core/Routine.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Coroutine plumbing

void Routine::promise_type::DetailWait::await_suspend(Handle h) noexcept {
  promise_type& root = h.promise().Root();
  root.wait.kind = kind;
  // The first detail wait of the chain makes the detail; later ones reuse it.
  WaitDetail& held = root.wait.Detail();
  held.predicate = std::move(detail.predicate);
  held.op = std::move(detail.op);
  root.link = h;
}

std::coroutine_handle<> NestedRoutineWait::await_suspend(Routine::Handle parent) noexcept {
  Routine::promise_type& root = parent.promise().Root();
  Routine::promise_type& childPromise = child.handle_.promise();
  childPromise.link = parent;
  childPromise.leafOwner = &root;
  root.link = child.handle_;
  return child.handle_;
}

void NestedRoutineWait::await_resume() const {
  if (child.handle_ && child.handle_.promise().exception) std::rethrow_exception(child.handle_.promise().exception);
}

Routine::promise_type::TimeWait Routine::promise_type::Transform(WaitSeconds w) {
  return TimeWait{WaitKind::Seconds, (Runtime::Instance() ? Time::NowDouble() : 0.0) + w.seconds};
}

Routine::promise_type::TimeWait Routine::promise_type::Transform(WaitRealSeconds w) {
  return TimeWait{WaitKind::RealSeconds, (Runtime::Instance() ? Time::RealTimeDouble() : 0.0) + w.seconds};
}

bool Routine::Resume() {
  if (!handle_ || handle_.done()) return false;
  promise_type& root = handle_.promise();
  root.wait.kind = WaitKind::None;
  root.wait.ClearDetail();
  root.link.resume();
  if (root.wait.flags & Failed) {
    root.wait.flags &= uint8_t(~Failed);
    std::rethrow_exception(std::exchange(root.exception, {}));
  }
  return !handle_.done();
}

bool RoutineHandle::IsRunning() const {
  Runtime* rt = Runtime::Instance();
  return rt != nullptr && rt->routines.IsRunning(*this);
}

// ---------------------------------------------------------------------------------------------
// Scheduler

RoutineTask* RoutineScheduler::Find(RoutineHandle handle) const {
  if (handle.slot_ == 0 || handle.slot_ >= tasks_.size()) return nullptr;
  if (generations_[handle.slot_] != handle.generation_) return nullptr;
  return tasks_[handle.slot_].get();
}

RoutineHandle RoutineScheduler::HandleOf(uint32_t slot) const { return RoutineHandle(slot, generations_[slot]); }

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const RoutineTask* task = Find(handle);
  return task != nullptr && (task->routine.handle_.promise().wait.flags & Routine::Stopped) == 0;
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, std::string_view name) {
  if (!routine.IsValid() || routine.IsDone()) return {};
  if (tasks_.empty()) {
    tasks_.emplace_back();  // slot 0 names nothing
    generations_.push_back(0);
  }
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = uint32_t(tasks_.size());
    tasks_.emplace_back();
    generations_.push_back(1);
  }
  auto task = std::make_unique<RoutineTask>();
  task->routine = std::move(routine);
  task->host = Ref<Component>(host);
  task->name = name;
  task->generation = generations_[slot];
  tasks_[slot] = std::move(task);
  ++live_;
  ++host.hostedRoutines_;
  const RoutineHandle handle = HandleOf(slot);
  Step(slot);  // the first step runs inside the start call
  return handle;
}

namespace {

// The step itself: true when it came back with nothing to settle. Takes only the promise, so
// that the frame pass keeps little alive across the call.
[[gnu::always_inline]] inline bool StepClean(Routine::promise_type& root) {
  // A live task's flags are clear between steps: anything set during one ends it.
  root.wait.flags = Routine::Stepping;
  root.link.resume();
  if (root.wait.flags != Routine::Stepping) [[unlikely]] return false;
  root.wait.flags = 0;
  return true;
}

}  // namespace

bool RoutineScheduler::HostActive(uint32_t slot) const {
  const Component* host = tasks_[slot]->host.Get();
  return host != nullptr && host->Object().ActiveInTree();
}

[[gnu::always_inline]] inline bool RoutineScheduler::Run(uint32_t slot, Routine::promise_type& root) {
  if (hostsLeaving_ != 0 && !HostActive(slot)) [[unlikely]] {
    End(slot);
    return false;
  }
  if (!StepClean(root)) [[unlikely]] {
    Settle(slot, root);
    return false;
  }
  return true;
}

void RoutineScheduler::Settle(uint32_t slot, Routine::promise_type& root) {
  if (root.wait.flags & Routine::Failed) {
    try {
      std::rethrow_exception(std::exchange(root.exception, {}));
    } catch (const std::exception& e) {
      Log::Exception(e.what(), tasks_[slot]->host.Get());
    } catch (...) {
      Log::Exception("unknown exception in a routine", tasks_[slot]->host.Get());
    }
  }
  End(slot);
}

void RoutineScheduler::Step(uint32_t slot) {
  Routine::promise_type& root = tasks_[slot]->routine.handle_.promise();
  const Runtime::CallbackSpan span(Runtime::Get());
  if (Run(slot, root)) File(slot, root);
}

void RoutineScheduler::File(uint32_t slot, Routine::promise_type& root) {
  const WaitKind kind = root.wait.kind;
  switch (kind) {
    case WaitKind::EndOfFrame: endOfFrameWaiters_.push_back(HandleOf(slot)); break;
    case WaitKind::PhysicsStep: physicsWaiters_.push_back(HandleOf(slot)); break;
    default:
      frameWaiters_.push_back(
          {slot, generations_[slot], &root, root.wait.until, Runtime::Instance()->time.frameCount, kind});
      break;
  }
}

void RoutineScheduler::End(uint32_t slot) {
  std::unique_ptr<RoutineTask> task = std::move(tasks_[slot]);
  if (!task) return;
  if (Component* host = task->host.Get(); host != nullptr && host->hostedRoutines_ > 0) --host->hostedRoutines_;
  ++generations_[slot];
  if (generations_[slot] == 0) generations_[slot] = 1;
  free_.push_back(slot);
  --live_;
  // Destroying the routine destroys its frames: RAII clean-up of the routine runs here.
  task.reset();
}

void RoutineScheduler::StopTask(uint32_t slot, RoutineTask& task) {
  Routine::promise_type& root = task.routine.handle_.promise();
  if (root.wait.flags & Routine::Stepping) {
    root.wait.flags |= Routine::Stopped;  // ended when its current step returns
    return;
  }
  End(slot);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (RoutineTask* task = Find(handle)) StopTask(handle.slot_, *task);
}

void RoutineScheduler::StopHostedBy(Component& host) {
  const Ref<Component> ref(host);
  for (uint32_t slot = 1; slot < tasks_.size() && host.hostedRoutines_ > 0; ++slot) {
    RoutineTask* task = tasks_[slot].get();
    if (task != nullptr && task->host == ref) StopTask(slot, *task);
  }
}

void RoutineScheduler::StopNamed(Component& host, std::string_view name) {
  const Ref<Component> ref(host);
  for (uint32_t slot = 1; slot < tasks_.size() && host.hostedRoutines_ > 0; ++slot) {
    RoutineTask* task = tasks_[slot].get();
    if (task != nullptr && task->host == ref && task->name == name) StopTask(slot, *task);
  }
}

bool RoutineScheduler::Ready(const Routine::WaitState& wait) const {
  switch (wait.kind) {
    case WaitKind::Until: return wait.detail && wait.detail->predicate && wait.detail->predicate();
    case WaitKind::While: return !wait.detail || !wait.detail->predicate || !wait.detail->predicate();
    case WaitKind::Routine: return !wait.detail || !IsRunning(wait.detail->routine);
    case WaitKind::Async: return !wait.detail || !wait.detail->op || wait.detail->op->IsDone();
    default: return true;
  }
}

void RoutineScheduler::ResumeFrameWaiters() {
  // Compacted in place: a routine that waits in this list again keeps its entry, and routines
  // filed while the pass runs are appended after the entries it walks.
  const size_t count = frameWaiters_.size();
  size_t kept = 0;
  Runtime& rt = Runtime::Get();
  const int frame = rt.time.frameCount;
  // One span for the whole pass: between steps only the scheduler runs.
  const Runtime::CallbackSpan span(rt);
  for (size_t i = 0; i < count; ++i) {
    // Read in place; steps may append to the list, so the entry is looked up again after one.
    const FrameWaiter& waiter = frameWaiters_[i];
    const uint32_t slot = waiter.slot;
    const uint32_t generation = waiter.generation;
    if (generations_[slot] != generation) continue;  // ended
    const WaitKind waited = waiter.kind;
    Routine::promise_type& root = *waiter.root;
    bool ready = false;
    if (waiter.filedFrame >= frame) {
      ready = false;  // never in the frame it began waiting
    } else if (waited == WaitKind::NextFrame) {
      ready = true;
    } else if (waited == WaitKind::Seconds) {
      ready = Runtime::Instance()->time.now >= waiter.until;
    } else if (waited == WaitKind::RealSeconds) {
      ready = Runtime::Instance()->RealTime() >= waiter.until;
    } else if (waited == WaitKind::Until || waited == WaitKind::While) {
      // Predicates are game code: guard them, and they may stop routines.
      Runtime::Instance()->Guarded(tasks_[slot]->host.Get(), [&] { ready = Ready(root.wait); });
      if (generations_[slot] != generation) continue;
    } else {
      ready = Ready(root.wait);
    }
    if (ready) {
      // Drop what the last wait held (its predicate's captures, its operation).
      if (waited >= WaitKind::Until) root.wait.ClearDetail();
      if (hostsLeaving_ != 0 && !HostActive(slot)) [[unlikely]] {
        End(slot);
        continue;
      }
      if (!StepClean(root)) [[unlikely]] {
        Settle(frameWaiters_[i].slot, root);
        continue;
      }
      const WaitKind kind = root.wait.kind;
      FrameWaiter& again = frameWaiters_[i];
      if (kind == WaitKind::EndOfFrame || kind == WaitKind::PhysicsStep) [[unlikely]] {
        File(again.slot, root);
        continue;
      }
      again.kind = kind;
      if (kind == WaitKind::Seconds || kind == WaitKind::RealSeconds) again.until = root.wait.until;
      again.filedFrame = frame;
    }
    if (kept != i) frameWaiters_[kept] = frameWaiters_[i];
    ++kept;
  }
  frameWaiters_.erase(frameWaiters_.begin() + std::ptrdiff_t(kept), frameWaiters_.begin() + std::ptrdiff_t(count));
}

void RoutineScheduler::ResumeEndOfFrame() {
  std::vector<RoutineHandle> waiting = std::move(endOfFrameWaiters_);
  endOfFrameWaiters_.clear();
  for (RoutineHandle handle : waiting) {
    if (Find(handle) != nullptr) Step(handle.slot_);
  }
}

void RoutineScheduler::ResumePhysicsStep() {
  std::vector<RoutineHandle> waiting = std::move(physicsWaiters_);
  physicsWaiters_.clear();
  for (RoutineHandle handle : waiting) {
    if (Find(handle) != nullptr) Step(handle.slot_);
  }
}

void RoutineScheduler::Clear() {
  for (uint32_t slot = 1; slot < tasks_.size(); ++slot) {
    if (tasks_[slot]) End(slot);
  }
  frameWaiters_.clear();
  endOfFrameWaiters_.clear();
  physicsWaiters_.clear();
}

}  // namespace engine
