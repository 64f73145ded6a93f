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
  promise_type& root = self->Root();
  root.wait.kind = kind;
  root.wait.routine = {};
  // The first predicate or operation wait of the chain makes the detail; later ones reuse it.
  if (!root.wait.detail) root.wait.detail = std::make_unique<WaitDetail>();
  root.wait.detail->predicate = std::move(detail.predicate);
  root.wait.detail->op = std::move(detail.op);
  root.leaf = h;
}

std::coroutine_handle<> NestedRoutineWait::await_suspend(Routine::Handle parent) noexcept {
  Routine::promise_type& root = parent.promise().Root();
  Routine::promise_type& childPromise = child.handle_.promise();
  childPromise.continuation = parent;
  childPromise.leafOwner = &root;
  root.leaf = child.handle_;
  return child.handle_;
}

void NestedRoutineWait::await_resume() const {
  if (child.handle_ && child.handle_.promise().exception) std::rethrow_exception(child.handle_.promise().exception);
}

Routine::promise_type::PlainWait Routine::promise_type::Transform(WaitSeconds w) {
  return PlainWait{this, WaitKind::Seconds, (Runtime::Instance() ? Time::NowDouble() : 0.0) + w.seconds};
}

Routine::promise_type::PlainWait Routine::promise_type::Transform(WaitRealSeconds w) {
  return PlainWait{this, WaitKind::RealSeconds, (Runtime::Instance() ? Time::RealTimeDouble() : 0.0) + w.seconds};
}

bool Routine::Resume() {
  if (!handle_ || handle_.done()) return false;
  promise_type& root = handle_.promise();
  std::coroutine_handle<> leaf = root.leaf ? root.leaf : std::coroutine_handle<>(handle_);
  root.wait.kind = WaitKind::None;
  root.wait.ClearDetail();
  leaf.resume();
  if (root.exception) {
    auto e = std::exchange(root.exception, {});
    std::rethrow_exception(e);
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
  return task != nullptr && !task->stopRequested;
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
  task->routine.handle_.promise().task = task.get();
  tasks_[slot] = std::move(task);
  ++live_;
  ++host.hostedRoutines_;
  const RoutineHandle handle = HandleOf(slot);
  Step(slot);  // the first step runs inside the start call
  return handle;
}

[[gnu::always_inline]] inline bool RoutineScheduler::Run(uint32_t slot, Routine::promise_type& root, Component* host) {
  if (host == nullptr || !host->Object().ActiveInTree()) {
    End(slot);
    return false;
  }
  const Routine::Handle outer = Routine::Handle::from_promise(root);
  std::coroutine_handle<> leaf = root.leaf ? root.leaf : std::coroutine_handle<>(outer);
  root.wait.kind = WaitKind::None;
  root.wait.ClearDetail();
  const uint64_t stopsBefore = stopsInSteps_;
  stepping_.push_back(slot);
  Runtime::Instance()->Guarded(host, [&leaf] { leaf.resume(); });  // the scheduler lives in it
  stepping_.pop_back();
  if (root.exception) [[unlikely]] {
    try {
      std::rethrow_exception(std::exchange(root.exception, {}));
    } catch (const std::exception& e) {
      Log::Exception(e.what(), tasks_[slot]->host.Get());
    } catch (...) {
      Log::Exception("unknown exception in a routine", tasks_[slot]->host.Get());
    }
    End(slot);
    return false;
  }
  if ((stopsBefore != stopsInSteps_ && tasks_[slot]->stopRequested) || outer.done()) {
    End(slot);
    return false;
  }
  return true;
}

void RoutineScheduler::Step(uint32_t slot) {
  RoutineTask& task = *tasks_[slot];
  Routine::promise_type& root = task.routine.handle_.promise();
  const Ref<Component> host = task.host;
  if (Run(slot, root, host.Get())) File(slot, root, host);
}

void RoutineScheduler::File(uint32_t slot, Routine::promise_type& root, const Ref<Component>& host) {
  const WaitKind kind = root.wait.kind;
  switch (kind) {
    case WaitKind::EndOfFrame: endOfFrameWaiters_.push_back(HandleOf(slot)); break;
    case WaitKind::PhysicsStep: physicsWaiters_.push_back(HandleOf(slot)); break;
    default:
      frameWaiters_.push_back({slot, generations_[slot], &root, host, Runtime::Instance()->time.frameCount, kind});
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

bool RoutineScheduler::IsStepping(uint32_t slot) const {
  for (uint32_t s : stepping_) {
    if (s == slot) return true;
  }
  return false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  RoutineTask* task = Find(handle);
  if (task == nullptr) return;
  if (IsStepping(handle.slot_)) {
    task->stopRequested = true;  // ended when its current step returns
    ++stopsInSteps_;
    return;
  }
  End(handle.slot_);
}

void RoutineScheduler::StopHostedBy(Component& host) {
  const Ref<Component> ref(host);
  for (uint32_t slot = 1; slot < tasks_.size() && host.hostedRoutines_ > 0; ++slot) {
    RoutineTask* task = tasks_[slot].get();
    if (task == nullptr || !(task->host == ref)) continue;
    if (IsStepping(slot)) {
      task->stopRequested = true;
      ++stopsInSteps_;
    } else {
      End(slot);
    }
  }
}

void RoutineScheduler::StopNamed(Component& host, std::string_view name) {
  const Ref<Component> ref(host);
  for (uint32_t slot = 1; slot < tasks_.size() && host.hostedRoutines_ > 0; ++slot) {
    RoutineTask* task = tasks_[slot].get();
    if (task == nullptr || !(task->host == ref) || task->name != name) continue;
    if (IsStepping(slot)) {
      task->stopRequested = true;
      ++stopsInSteps_;
    } else {
      End(slot);
    }
  }
}

bool RoutineScheduler::Ready(const Routine::WaitState& wait) const {
  const Runtime& rt = *Runtime::Instance();
  switch (wait.kind) {
    case WaitKind::Seconds: return rt.time.now >= wait.until;
    case WaitKind::RealSeconds: return rt.RealTime() >= wait.until;
    case WaitKind::Until: return wait.detail && wait.detail->predicate && wait.detail->predicate();
    case WaitKind::While: return !wait.detail || !wait.detail->predicate || !wait.detail->predicate();
    case WaitKind::Routine: return !IsRunning(wait.routine);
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
  for (size_t i = 0; i < count; ++i) {
    // Read in place; steps may append to the list, so the entry is looked up again after one.
    const FrameWaiter& waiter = frameWaiters_[i];
    const uint32_t slot = waiter.slot;
    const uint32_t generation = waiter.generation;
    if (generations_[slot] != generation) continue;  // ended
    bool ready = false;
    if (waiter.filedFrame >= frame) {
      ready = false;  // never in the frame it began waiting
    } else if (waiter.kind == WaitKind::NextFrame) {
      ready = true;
    } else if (waiter.kind == WaitKind::Until || waiter.kind == WaitKind::While) {
      // Predicates are game code: guard them, and they may stop routines.
      const Routine::WaitState& wait = waiter.root->wait;
      rt.Guarded(waiter.host.Get(), [&] { ready = Ready(wait); });
      if (generations_[slot] != generation) continue;
    } else {
      ready = Ready(waiter.root->wait);
    }
    if (ready) {
      Routine::promise_type& root = *frameWaiters_[i].root;
      if (!Run(slot, root, frameWaiters_[i].host.Get())) continue;
      const WaitKind kind = root.wait.kind;
      FrameWaiter& again = frameWaiters_[i];
      if (kind == WaitKind::EndOfFrame || kind == WaitKind::PhysicsStep) {
        File(slot, root, again.host);
        continue;
      }
      again.kind = kind;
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
