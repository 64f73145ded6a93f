#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class CollectorMode { Enabled, Disabled };

// Memory figures and the collector facade. C++ has no collector: the mode is a switch the
// game reads back, and Collect hands freed heap back to the system. Every figure reads the
// process unless a test has set an override. Main thread only.
class Memory final {
 public:
  Memory() = delete;

  static CollectorMode Mode();
  // Raises ModeChanged only when the mode actually changes.
  static void SetMode(CollectorMode mode);
  static std::string_view ModeName(CollectorMode mode);  // "Enabled", "Disabled"
  static Event<CollectorMode>& ModeChanged();

  // False on this runtime unless a test says otherwise.
  static bool IsIncremental();
  static void SetIncrementalForTests(bool incremental);

  // A full collection, whatever the mode; counted.
  static void Collect();
  static int CollectCount();

  // Bytes. Reserved: the process's resident memory; unused reserved: heap bytes the
  // allocator holds but nobody uses; heap used and total: the allocator's figures.
  static int64_t ReservedBytes();
  static int64_t UnusedReservedBytes();
  static int64_t HeapUsedBytes();
  static int64_t HeapTotalBytes();
  // Physical memory of the machine in MiB.
  static int64_t SystemMemoryMb();

  // An override replaces the real figure until it is cleared with std::nullopt.
  static void SetReservedBytesForTests(std::optional<int64_t> bytes);
  static void SetUnusedReservedBytesForTests(std::optional<int64_t> bytes);
  static void SetHeapUsedBytesForTests(std::optional<int64_t> bytes);
  static void SetHeapTotalBytesForTests(std::optional<int64_t> bytes);
  static void SetSystemMemoryMbForTests(std::optional<int64_t> megabytes);

  // Mode enabled, not incremental, no overrides, count 0, no listeners.
  static void ResetForTests();
};

}  // namespace engine
