#include "engine/platform/Memory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

namespace {

struct MemoryState {
  CollectorMode mode = CollectorMode::Enabled;
  bool incremental = false;
  int collectCount = 0;
  std::optional<int64_t> reserved;
  std::optional<int64_t> unusedReserved;
  std::optional<int64_t> heapUsed;
  std::optional<int64_t> heapTotal;
  std::optional<int64_t> systemMb;
};

MemoryState& MemoryGlobals() {
  static MemoryState state;
  return state;
}

Event<CollectorMode>& ModeEvent() {
  static Event<CollectorMode> event;
  return event;
}

int64_t ResidentBytes() {
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (file == nullptr) return 0;
  long long size = 0;
  long long resident = 0;
  const int read = std::fscanf(file, "%lld %lld", &size, &resident);
  std::fclose(file);
  if (read != 2) return 0;
  return static_cast<int64_t>(resident) * static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

CollectorMode Memory::Mode() { return MemoryGlobals().mode; }

void Memory::SetMode(CollectorMode mode) {
  if (MemoryGlobals().mode == mode) return;
  MemoryGlobals().mode = mode;
  ModeEvent().Raise(mode);
}

std::string_view Memory::ModeName(CollectorMode mode) {
  return mode == CollectorMode::Enabled ? "Enabled" : "Disabled";
}

Event<CollectorMode>& Memory::ModeChanged() { return ModeEvent(); }

bool Memory::IsIncremental() { return MemoryGlobals().incremental; }
void Memory::SetIncrementalForTests(bool incremental) { MemoryGlobals().incremental = incremental; }

void Memory::Collect() {
  ++MemoryGlobals().collectCount;
  ::malloc_trim(0);
}

int Memory::CollectCount() { return MemoryGlobals().collectCount; }

int64_t Memory::ReservedBytes() { return MemoryGlobals().reserved.value_or(ResidentBytes()); }

int64_t Memory::UnusedReservedBytes() {
  if (MemoryGlobals().unusedReserved) return *MemoryGlobals().unusedReserved;
  return static_cast<int64_t>(::mallinfo2().fordblks);
}

int64_t Memory::HeapUsedBytes() {
  if (MemoryGlobals().heapUsed) return *MemoryGlobals().heapUsed;
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

int64_t Memory::HeapTotalBytes() {
  if (MemoryGlobals().heapTotal) return *MemoryGlobals().heapTotal;
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<int64_t>(info.arena + info.hblkhd);
}

int64_t Memory::SystemMemoryMb() {
  if (MemoryGlobals().systemMb) return *MemoryGlobals().systemMb;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<int64_t>(pages) * pageSize / (1024 * 1024);
}

void Memory::SetReservedBytesForTests(std::optional<int64_t> bytes) { MemoryGlobals().reserved = bytes; }
void Memory::SetUnusedReservedBytesForTests(std::optional<int64_t> bytes) { MemoryGlobals().unusedReserved = bytes; }
void Memory::SetHeapUsedBytesForTests(std::optional<int64_t> bytes) { MemoryGlobals().heapUsed = bytes; }
void Memory::SetHeapTotalBytesForTests(std::optional<int64_t> bytes) { MemoryGlobals().heapTotal = bytes; }
void Memory::SetSystemMemoryMbForTests(std::optional<int64_t> megabytes) { MemoryGlobals().systemMb = megabytes; }

void Memory::ResetForTests() {
  MemoryGlobals() = MemoryState{};
  ModeEvent().Clear();
}

}  // namespace engine
