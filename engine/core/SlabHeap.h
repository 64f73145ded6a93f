#pragma once

#include <cstddef>

namespace engine {

// Storage for the many small objects the frame walks over (components, routine frames): blocks
// of one size class come from shared slabs, so objects made one after another sit side by side
// and the per-phase walks read memory in order instead of hopping across the heap. Blocks
// larger than the biggest class, and every block in sanitizer builds (so that use after free
// is still caught), come from the global heap. Any thread.
class SlabHeap final {
 public:
  SlabHeap() = delete;
  static void* Allocate(std::size_t size);
  // `size` must be the size given to Allocate.
  static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace engine
