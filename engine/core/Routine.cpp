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

bool RoutineScheduler::Step(uint32_t slot, bool stayInFrameList) {
  RoutineTask* task = tasks_[slot].get();
  Component* host = task->host.Get();
  if (host == nullptr || !host->Object().ActiveInTree()) {
    End(slot);
    return false;
  }
  Routine::promise_type& root = task->routine.handle_.promise();
  std::coroutine_handle<> leaf = root.leaf ? root.leaf : std::coroutine_handle<>(task->routine.handle_);
  root.wait.kind = WaitKind::None;
  root.wait.ClearDetail();
  task->running = true;
  Runtime& rt = *Runtime::Instance();  // the scheduler lives in it
  rt.Guarded(host, [&leaf] { leaf.resume(); });
  task = tasks_[slot].get();
  task->running = false;
  if (root.exception) {
    try {
      std::rethrow_exception(std::exchange(root.exception, {}));
    } catch (const std::exception& e) {
      Log::Exception(e.what(), task->host.Get());
    } catch (...) {
      Log::Exception("unknown exception in a routine", task->host.Get());
    }
    End(slot);
    return false;
  }
  if (task->stopRequested || task->routine.IsDone()) {
    End(slot);
    return false;
  }
  const WaitKind kind = root.wait.kind;
  if (stayInFrameList && kind != WaitKind::EndOfFrame && kind != WaitKind::PhysicsStep) {
    task->filedFrame = rt.time.frameCount;
    return true;
  }
  File(slot);
  return false;
}

void RoutineScheduler::File(uint32_t slot) {
  RoutineTask& task = *tasks_[slot];
  task.filedFrame = Runtime::Instance()->time.frameCount;
  const RoutineHandle handle = HandleOf(slot);
  switch (task.routine.handle_.promise().wait.kind) {
    case WaitKind::EndOfFrame: endOfFrameWaiters_.push_back(handle); break;
    case WaitKind::PhysicsStep: physicsWaiters_.push_back(handle); break;
    default: frameWaiters_.push_back(handle); break;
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

void RoutineScheduler::Stop(RoutineHandle handle) {
  RoutineTask* task = Find(handle);
  if (task == nullptr) return;
  if (task->running) {
    task->stopRequested = true;  // ended when its current step returns
    return;
  }
  End(handle.slot_);
}

void RoutineScheduler::StopHostedBy(Component& host) {
  const Ref<Component> ref(host);
  for (uint32_t slot = 1; slot < tasks_.size() && host.hostedRoutines_ > 0; ++slot) {
    RoutineTask* task = tasks_[slot].get();
    if (task == nullptr || !(task->host == ref)) continue;
    if (task->running) {
      task->stopRequested = true;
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
    if (task->running) {
      task->stopRequested = true;
    } else {
      End(slot);
    }
  }
}

bool RoutineScheduler::Ready(const RoutineTask& task) const {
  const Runtime& rt = *Runtime::Instance();
  const Routine::WaitState& wait = task.routine.handle_.promise().wait;
  if (task.filedFrame >= rt.time.frameCount) return false;  // never in the frame it began waiting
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
    const RoutineHandle handle = frameWaiters_[i];
    const uint32_t slot = handle.slot_;
    // Find and Ready by hand for the common case: this runs once per waiting routine a frame.
    if (slot == 0 || slot >= tasks_.size() || generations_[slot] != handle.generation_) continue;
    RoutineTask* task = tasks_[slot].get();
    if (task == nullptr) continue;
    bool ready = false;
    const WaitKind kind = task->routine.handle_.promise().wait.kind;
    if (kind == WaitKind::NextFrame) {
      ready = task->filedFrame < frame;
    } else if (kind == WaitKind::Until || kind == WaitKind::While) {
      // Predicates are game code: guard them, and they may stop routines.
      rt.Guarded(task->host.Get(), [&] { ready = Ready(*task); });
      if (tasks_[slot].get() != task) continue;
    } else {
      ready = Ready(*task);
    }
    if (!ready || Step(slot, true)) frameWaiters_[kept++] = handle;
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
