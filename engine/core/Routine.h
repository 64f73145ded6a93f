#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOp.h"
#include "engine/core/SlabHeap.h"

namespace engine {

class Component;
struct RoutineTask;
struct NestedRoutineWait;

// Names one started routine. It reads as not running once the routine has ended or been
// stopped; a handle that was never set names nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsEmpty() const noexcept { return slot_ == 0; }
  bool IsRunning() const;
  bool operator==(const RoutineHandle&) const = default;
  explicit operator bool() const noexcept { return !IsEmpty(); }

 private:
  friend class RoutineScheduler;
  RoutineHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// What a suspended routine waits for.
enum class WaitKind : uint8_t {
  None,          // resumed by hand (Routine::Resume) or not yet started
  NextFrame,
  Seconds,       // scaled
  RealSeconds,
  EndOfFrame,
  PhysicsStep,
  Until,         // predicate true
  While,         // predicate false
  Routine,       // another started routine ended
  Async,         // an AsyncOp completed
};

struct NextFrame {};
struct WaitEndOfFrame {};
struct WaitPhysicsStep {};
struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
};
struct WaitRealSeconds {
  explicit WaitRealSeconds(double s) : seconds(s) {}
  double seconds;
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

// A routine: work spread over frames, written as a C++20 coroutine returning Routine.
//
// Started with Component::StartRoutine, its first step runs inside that call. It then
// resumes in the phase its wait names: NextFrame{}, WaitSeconds (scaled), WaitRealSeconds,
// WaitUntil and WaitWhile (checked once a frame), a RoutineHandle and any AsyncOp resume in
// the routine phase; WaitEndOfFrame{} at the end of the frame; WaitPhysicsStep{} after the
// next physics step's contact notices. A wait of t seconds issued at clock T resumes in the
// first routine phase of a later frame whose clock is at least T + t.
//
// `co_await otherRoutine` runs a nested routine inside this one: it starts at once, its waits
// are this routine's waits, and this one goes on when it ends. Destroying a Routine (or
// stopping the started routine) destroys the coroutine frame, so RAII clean-up runs.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What only predicate and operation waits carry; made the first time a routine waits on
  // one, and kept for its later ones.
  struct WaitDetail {
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOp> op;
  };
  struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;     // Seconds, RealSeconds
    RoutineHandle routine;  // Routine
    std::unique_ptr<WaitDetail> detail;
    // Drops what the last wait held (its predicate's captures, its operation).
    void ClearDetail() noexcept {
      if (detail) {
        detail->predicate = nullptr;
        detail->op.reset();
      }
    }
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    promise_type* leafOwner = nullptr;     // the outermost promise of the chain
    std::coroutine_handle<> leaf;          // (outermost only) the innermost suspended frame
    RoutineTask* task = nullptr;           // (outermost only) the scheduler's record, if started
    WaitState wait;                        // (outermost only) what the chain waits for
    std::exception_ptr exception;

    // Frames of routines started together sit together (see SlabHeap).
    static void* operator new(std::size_t size) { return SlabHeap::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { SlabHeap::Free(frame, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
          promise_type& p = h.promise();
          if (p.continuation) {
            p.leafOwner->leaf = p.continuation;
            return p.continuation;
          }
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return FinalAwaiter{};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    // Every wait goes through here so that it can record itself on the outermost promise.
    template <class A>
    decltype(auto) await_transform(A&& awaitable) {
      return Transform(std::forward<A>(awaitable));
    }

    promise_type& Root() { return leafOwner ? *leafOwner : *this; }

   private:
    // The simple waits (a frame, the end of the frame, a physics step, a time, another
    // routine): a few words kept in the coroutine frame while it waits, recorded on the
    // outermost promise without leaving the header.
    struct PlainWait {
      promise_type* self;
      WaitKind kind;
      double until = 0.0;
      RoutineHandle routine{};
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle h) const noexcept {
        promise_type& root = self->Root();
        root.wait.kind = kind;
        root.wait.until = until;
        root.wait.routine = routine;
        root.leaf = h;
      }
      void await_resume() const noexcept {}
    };
    // Predicate and operation waits: what they hold moves into the outermost promise's detail.
    struct DetailWait {
      promise_type* self;
      WaitKind kind;
      WaitDetail detail;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle h) noexcept;
      void await_resume() const noexcept {}
    };

    PlainWait Transform(NextFrame) { return PlainWait{this, WaitKind::NextFrame}; }
    PlainWait Transform(WaitEndOfFrame) { return PlainWait{this, WaitKind::EndOfFrame}; }
    PlainWait Transform(WaitPhysicsStep) { return PlainWait{this, WaitKind::PhysicsStep}; }
    PlainWait Transform(WaitSeconds w);
    PlainWait Transform(WaitRealSeconds w);
    PlainWait Transform(RoutineHandle h) { return PlainWait{this, WaitKind::Routine, 0.0, h}; }
    DetailWait Transform(WaitUntil w) { return DetailWait{this, WaitKind::Until, {std::move(w.predicate), nullptr}}; }
    DetailWait Transform(WaitWhile w) { return DetailWait{this, WaitKind::While, {std::move(w.predicate), nullptr}}; }
    template <class Op>
      requires std::is_base_of_v<AsyncOp, Op>
    DetailWait Transform(const std::shared_ptr<Op>& op) {
      return DetailWait{this, WaitKind::Async, {nullptr, op}};
    }
    NestedRoutineWait Transform(Routine&& child);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  bool IsValid() const noexcept { return static_cast<bool>(handle_); }
  bool IsDone() const noexcept { return !handle_ || handle_.done(); }
  // Steps the routine by hand, without a host or the scheduler: each call runs it to its next
  // wait, whatever that wait is. Returns true while the routine has more steps. An exception
  // thrown inside it is rethrown here.
  bool Resume();
  // What the routine waits for after its last step.
  WaitKind CurrentWait() const noexcept { return handle_ ? handle_.promise().wait.kind : WaitKind::None; }

 private:
  friend class RoutineScheduler;
  friend struct NestedRoutineWait;
  explicit Routine(Handle h) : handle_(h) {}
  void Destroy() {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }
  Handle handle_;
};

// `co_await childRoutine`: starts the child at once as part of this routine's chain.
struct NestedRoutineWait {
  Routine child;
  bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
  std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
  void await_resume() const;
};

inline NestedRoutineWait Routine::promise_type::Transform(Routine&& child) { return NestedRoutineWait{std::move(child)}; }

}  // namespace engine
