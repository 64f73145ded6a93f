#pragma once

// What the core benchmark's rows call: the behaviours and routines the engine dispatches and
// resumes, their bare counterparts, and the floors' loops. They are built as a library of their
// own (core_bench_parts), because a game's behaviours and routines live in the game's library
// and the engine calls into them there, from one library into another nearby. Left in the
// benchmark program, every engine call would instead go from a library to the program, far off
// in the address space, which this kind of processor predicts several times slower than a near
// call; the floors, calling within the program, would not pay that. Here both rows make the
// calls a game makes.

#include <coroutine>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SlabHeap.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace corebench {

// The floor of the dispatch row. A floor of bare 16-byte objects, called from a loop that sees
// their type, measures a different thing: the compiler turns such a loop into plain increments,
// with no call at all, and the objects span a fraction of the cache components do (a component
// carries its base's state: name, handle slot, lifecycle flags). The fair floor is the same
// number of heap objects of a component's size, with the counter where the component's sits,
// allocated the way the engine allocates components (one after another from the component
// storage), each called through one real virtual call (the loop is compiled apart from the
// type) and nothing else. What the engine adds on top is its own: the phase list, the
// liveness checks, the guard around the call.
struct BareBehaviour {
  BareBehaviour() = default;
  BareBehaviour(const BareBehaviour&) = delete;
  BareBehaviour& operator=(const BareBehaviour&) = delete;
  virtual ~BareBehaviour() = default;
  virtual void Tick() = 0;
  static void* operator new(std::size_t size) { return engine::SlabHeap::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { engine::SlabHeap::Free(block, size); }
};

std::unique_ptr<BareBehaviour> MakeBareTicker();
// One Tick on each, in order.
void TickAll(const std::vector<std::unique_ptr<BareBehaviour>>& all);

// A behaviour with only a per-frame step, which counts its frames.
engine::Component& AddTicker(engine::SceneObject& object);

// A routine that counts and waits a frame, forever.
engine::Routine EveryFrame(int& counter);
// The same as a bare coroutine, suspended after its first count; the caller destroys it.
std::coroutine_handle<> StartBareEveryFrame(int& counter);
// One resume of each, in order.
void ResumeAll(const std::vector<std::coroutine_handle<>>& all);

}  // namespace corebench
