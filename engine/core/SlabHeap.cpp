#include "engine/core/SlabHeap.h"

#include <array>
#include <mutex>
#include <new>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool PassThrough = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool PassThrough = true;
#else
constexpr bool PassThrough = false;
#endif
#else
constexpr bool PassThrough = false;
#endif

constexpr std::size_t Granule = 16;
constexpr std::size_t Classes = 32;  // blocks up to 512 bytes
constexpr std::size_t SlabBytes = 64 * 1024;
constexpr std::size_t CacheLine = 64;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* bump = nullptr;
  char* end = nullptr;
};

// Slabs are never returned: what a run's largest scene needed stays for the next one.
struct Heap {
  std::mutex lock;
  std::array<SizeClass, Classes> classes;
};

Heap& TheHeap() {
  static Heap* heap = new Heap();  // outlives every static that frees into it
  return *heap;
}

std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule - 1; }

}  // namespace

void* SlabHeap::Allocate(std::size_t size) {
  if (PassThrough || size == 0 || size > Granule * Classes) return ::operator new(size);
  const std::size_t index = ClassOf(size);
  const std::size_t blockSize = (index + 1) * Granule;
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> guard(heap.lock);
  SizeClass& c = heap.classes[index];
  if (c.free != nullptr) {
    FreeBlock* block = c.free;
    c.free = block->next;
    return block;
  }
  if (c.bump == nullptr || c.bump + blockSize > c.end) {
    // Line-aligned slabs: a block whose size is a multiple of the cache line then spans as few
    // lines as it can (a 64-byte routine frame one line, not two).
    c.bump = static_cast<char*>(::operator new(SlabBytes, std::align_val_t(CacheLine)));
    c.end = c.bump + SlabBytes;
  }
  void* block = c.bump;
  c.bump += blockSize;
  return block;
}

void SlabHeap::Free(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (PassThrough || size == 0 || size > Granule * Classes) {
    ::operator delete(block);
    return;
  }
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> guard(heap.lock);
  SizeClass& c = heap.classes[ClassOf(size)];
  auto* node = static_cast<FreeBlock*>(block);
  node->next = c.free;
  c.free = node;
}

}  // namespace engine
