#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

// File chores of the benchmarks that race a flow against a program on the same files.
namespace benchsupport {

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Puts a written file on disk, as the flows do with what they finish.
inline void SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Reads a file once so that both contenders find it in the page cache.
inline void WarmPageCache(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return;
  std::vector<char> buffer(1 << 20);
  while (std::fread(buffer.data(), 1, buffer.size(), f) > 0) {
  }
  std::fclose(f);
}

// The size in bytes that `variable` gives in MiB; `fallbackMiB` when it is unset or not positive.
inline int64_t MiBFromEnv(const char* variable, int64_t fallbackMiB) {
  const char* value = std::getenv(variable);
  const int64_t mib = value != nullptr ? std::atoll(value) : 0;
  return (mib > 0 ? mib : fallbackMiB) << 20;
}

// Writes `bytes` (rounded up to whole MiB blocks) of `random`'s output to `path`.
inline void WriteRandomFile(const std::string& path, int64_t bytes, std::mt19937_64& random) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::vector<uint64_t> block(1 << 17);
  for (int64_t done = 0; done < bytes; done += int64_t(block.size() * 8)) {
    for (uint64_t& word : block) word = random();
    std::fwrite(block.data(), 1, block.size() * 8, f);
  }
  std::fclose(f);
}

}  // namespace benchsupport
