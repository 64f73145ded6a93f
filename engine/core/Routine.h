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

  // What only time, predicate, operation and routine waits carry, and an escaped exception;
  // made the first time a routine needs it, and kept for its later waits. Kept out of the
  // promise so that the frame of a routine that only waits frames stays small.
  struct WaitDetail {
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOp> op;
    RoutineHandle routine;
    double until = 0.0;  // Seconds, RealSeconds
    std::exception_ptr exception;
  };

  // What the scheduler reads of a step: set bits other than Stepping end the routine when its
  // step returns. Nested marks a frame awaited by another, never an outermost one.
  enum StepFlags : uint8_t {
    Stepping = 1,  // its step is running
    Stopped = 2,   // stopped during its step
    Failed = 4,    // an exception escaped it
    Finished = 8,  // ran to its end
    Nested = 16,
  };

  // What the chain's last step left: its step flags and what it waits for.
  struct WaitState {
    // Freed out of line: the frame's own code then keeps only a call for it, so that its resume
    // path stays free of the clean-up's weight.
    struct FreeDetail {
      void operator()(WaitDetail* detail) const noexcept;
    };
    std::unique_ptr<WaitDetail, FreeDetail> detail;
    WaitKind kind = WaitKind::None;
    uint8_t flags = 0;  // StepFlags
    // Drops what the last wait held (its predicate's captures, its operation).
    void ClearDetail() noexcept {
      if (detail) {
        detail->predicate = nullptr;
        detail->op.reset();
      }
    }
    WaitDetail& Detail() {
      if (!detail) detail.reset(new WaitDetail());
      return *detail;
    }
  };

  struct promise_type {
    // Outermost: the frame to resume, the innermost suspended one. Nested: the frame awaiting
    // this one.
    std::coroutine_handle<> link;
    WaitState wait;  // the waits of the chain on the outermost; a nested one's failure

    // Frames of routines started together sit together (see SlabHeap).
    static void* operator new(std::size_t size) { return SlabHeap::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { SlabHeap::Free(frame, size); }

    Routine get_return_object() {
      link = Handle::from_promise(*this);
      return Routine(Handle::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
          promise_type& p = h.promise();
          if (p.wait.flags & Nested) {
            p.Root().link = p.link;
            return p.link;
          }
          p.wait.flags |= Finished;
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return FinalAwaiter{};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept {
      wait.Detail().exception = std::current_exception();
      wait.flags |= Failed;
    }
    // Takes the exception that escaped this frame (none when it did not fail).
    std::exception_ptr TakeException() noexcept {
      return wait.detail ? std::exchange(wait.detail->exception, {}) : std::exception_ptr{};
    }

    // Every wait goes through here so that it can record itself on the outermost promise.
    template <class A>
    decltype(auto) await_transform(A&& awaitable) {
      return Transform(std::forward<A>(awaitable));
    }

    // The outermost promise of the chain: a nested frame's link is the frame awaiting it. Chains
    // are short, and a routine that nests nothing finds itself at once.
    promise_type& Root() noexcept {
      promise_type* p = this;
      while (p->wait.flags & Nested) p = &Handle::from_address(p->link.address()).promise();
      return *p;
    }

   private:
    // The simple waits record their kind (and time) on the outermost promise and keep nothing
    // in the waiting frame: the promise is found from the frame's own handle.
    template <WaitKind K>
    struct KindWait {
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle h) const noexcept {
        promise_type& root = h.promise().Root();
        root.wait.kind = K;
        root.link = h;
      }
      void await_resume() const noexcept {}
    };
    struct TimeWait {
      WaitKind kind;
      double until;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle h) const noexcept {
        promise_type& root = h.promise().Root();
        root.wait.kind = kind;
        root.wait.Detail().until = until;
        root.link = h;
      }
      void await_resume() const noexcept {}
    };
    struct HandleWait {
      RoutineHandle routine;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle h) const noexcept {
        promise_type& root = h.promise().Root();
        root.wait.kind = WaitKind::Routine;
        root.wait.Detail().routine = routine;
        root.link = h;
      }
      void await_resume() const noexcept {}
    };
    // Predicate and operation waits: what they hold moves into the outermost promise's detail.
    struct DetailWait {
      WaitKind kind;
      std::function<bool()> predicate;
      std::shared_ptr<AsyncOp> op;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle h) noexcept;
      void await_resume() const noexcept {}
    };

    KindWait<WaitKind::NextFrame> Transform(NextFrame) { return {}; }
    KindWait<WaitKind::EndOfFrame> Transform(WaitEndOfFrame) { return {}; }
    KindWait<WaitKind::PhysicsStep> Transform(WaitPhysicsStep) { return {}; }
    TimeWait Transform(WaitSeconds w);
    TimeWait Transform(WaitRealSeconds w);
    HandleWait Transform(RoutineHandle h) { return HandleWait{h}; }
    DetailWait Transform(WaitUntil w) { return DetailWait{WaitKind::Until, std::move(w.predicate), nullptr}; }
    DetailWait Transform(WaitWhile w) { return DetailWait{WaitKind::While, std::move(w.predicate), nullptr}; }
    template <class Op>
      requires std::is_base_of_v<AsyncOp, Op>
    DetailWait Transform(const std::shared_ptr<Op>& op) {
      return DetailWait{WaitKind::Async, nullptr, op};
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
