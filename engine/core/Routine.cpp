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

void Routine::WaitState::FreeDetail::operator()(WaitDetail* detail) const noexcept { delete detail; }

void Routine::promise_type::DetailWait::await_suspend(Handle h) noexcept {
  promise_type& root = h.promise().Root();
  root.wait.kind = kind;
  // The first detail wait of the chain makes the detail; later ones reuse it.
  WaitDetail& held = root.wait.Detail();
  held.predicate = std::move(predicate);
  held.op = std::move(op);
  root.link = h;
}

std::coroutine_handle<> NestedRoutineWait::await_suspend(Routine::Handle parent) noexcept {
  Routine::promise_type& root = parent.promise().Root();
  Routine::promise_type& childPromise = child.handle_.promise();
  childPromise.link = parent;
  childPromise.wait.flags |= Routine::Nested;
  root.link = child.handle_;
  return child.handle_;
}

void NestedRoutineWait::await_resume() const {
  if (!child.handle_) return;
  if (std::exception_ptr failure = child.handle_.promise().TakeException()) std::rethrow_exception(failure);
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
    std::rethrow_exception(root.TakeException());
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

double UntilOf(const Routine::WaitState& wait) {
  return (wait.kind == WaitKind::Seconds || wait.kind == WaitKind::RealSeconds) ? wait.detail->until : 0.0;
}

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
      std::rethrow_exception(root.TakeException());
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
    case WaitKind::EndOfFrame:
      tasks_[slot]->listed = RoutineTask::NotListed;
      endOfFrameWaiters_.push_back(HandleOf(slot));
      break;
    case WaitKind::PhysicsStep:
      tasks_[slot]->listed = RoutineTask::NotListed;
      physicsWaiters_.push_back(HandleOf(slot));
      break;
    default: {
      // The first wait of a frame to join the list marks where that frame's waits begin: the
      // frame's own pass stops there (a wait is never over in the frame it began).
      const int frame = Runtime::Instance()->time.frameCount;
      if (frameOfFirst_ != frame) {
        frameOfFirst_ = frame;
        firstOfFrame_ = frameWaiters_.size();
      }
      tasks_[slot]->listed = uint32_t(frameWaiters_.size());
      frameWaiters_.push_back({&root, UntilOf(root.wait), slot, kind});
      break;
    }
  }
}

void RoutineScheduler::End(uint32_t slot) {
  std::unique_ptr<RoutineTask> task = std::move(tasks_[slot]);
  if (!task) return;
  if (Component* host = task->host.Get(); host != nullptr && host->hostedRoutines_ > 0) --host->hostedRoutines_;
  // Its entry in the frame list (if it has one) reads as ended from now on.
  if (task->listed != RoutineTask::NotListed) frameWaiters_[task->listed].root = nullptr;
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

bool RoutineScheduler::WaitOver(uint32_t index, Runtime& rt) {
  const FrameWaiter& waiter = frameWaiters_[index];
  const uint32_t slot = waiter.slot;
  switch (waiter.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return rt.time.now >= waiter.until;
    case WaitKind::RealSeconds: return rt.RealTime() >= waiter.until;
    case WaitKind::Until:
    case WaitKind::While: {
      // Predicates are game code: guard them (they may stop routines, this one too).
      bool ready = false;
      Routine::promise_type& root = *waiter.root;
      rt.Guarded(tasks_[slot]->host.Get(), [&] { ready = Ready(root.wait); });
      return ready;
    }
    default: return Ready(waiter.root->wait);
  }
}

[[gnu::always_inline]] inline bool RoutineScheduler::Visit(size_t index, Runtime& rt) {
  if (frameWaiters_[index].root == nullptr) return false;  // ended
  // A frame wait is over in any frame after the one it began in, which all walked ones are.
  const bool over = frameWaiters_[index].kind == WaitKind::NextFrame || WaitOver(uint32_t(index), rt);
  const FrameWaiter& ready = frameWaiters_[index];
  if (ready.root == nullptr) return false;  // stopped by its predicate
  if (!over) return true;
  Routine::promise_type& root = *ready.root;
  // Drop what the last wait held (its predicate's captures, its operation).
  if (ready.kind >= WaitKind::Until) root.wait.ClearDetail();
  // No host check here: objects leave the tree only inside a step (whose deactivation stops
  // their routines before it returns), never between the pass's steps.
  if (!StepClean(root)) [[unlikely]] {
    Settle(frameWaiters_[index].slot, root);
    return false;
  }
  const WaitKind kind = root.wait.kind;
  if (kind != WaitKind::NextFrame) [[unlikely]] {
    FrameWaiter& again = frameWaiters_[index];
    if (kind == WaitKind::EndOfFrame || kind == WaitKind::PhysicsStep) {
      File(again.slot, root);
      return false;
    }
    again.kind = kind;
    again.until = UntilOf(root.wait);
  }
  return true;
}

void RoutineScheduler::ResumeFrameWaiters() {
  // Compacted in place: a routine that waits in this list again keeps its entry, and routines
  // filed while the pass runs are appended after the entries it walks (so entries are looked
  // up again after each step: the list may have moved). Waits that began in this frame, before
  // the pass, sit at the end and are left for the next frame's.
  Runtime& rt = Runtime::Get();
  const size_t count = frameOfFirst_ == rt.time.frameCount ? firstOfFrame_ : frameWaiters_.size();
  // One span for the whole pass: between steps only the scheduler runs.
  const Runtime::CallbackSpan span(rt);
  // Until an entry leaves, the kept ones stay where they are.
  size_t i = 0;
  while (i < count && Visit(i, rt)) ++i;
  size_t kept = i;
  for (++i; i < count; ++i) {
    if (!Visit(i, rt)) continue;
    MoveEntry(i, kept);
    ++kept;
  }
  if (kept < count) {
    // What follows the walked part (waits filed in this frame) moves down to close the gap.
    const size_t size = frameWaiters_.size();
    for (size_t j = count; j < size; ++j) MoveEntry(j, kept + (j - count));
    frameWaiters_.resize(kept + (size - count));
  }
}

void RoutineScheduler::MoveEntry(size_t from, size_t to) {
  FrameWaiter& entry = frameWaiters_[to] = frameWaiters_[from];
  if (entry.root != nullptr) tasks_[entry.slot]->listed = uint32_t(to);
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
  frameOfFirst_ = -1;
  endOfFrameWaiters_.clear();
  physicsWaiters_.clear();
}

}  // namespace engine
