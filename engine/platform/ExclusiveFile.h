#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "engine/platform/FileStatus.h"

namespace engine {

// A file created (or truncated) for exclusive writing: no other ExclusiveFile or advisory
// lock holder can write it while this one is open. Writes go through to the device
// (O_DSYNC); Flush additionally forces data and metadata to disk. Move-only; the destructor
// closes without reporting, so call Close to learn about a late failure.
class ExclusiveFile final {
 public:
  ExclusiveFile() = default;
  ~ExclusiveFile();
  ExclusiveFile(ExclusiveFile&& other) noexcept;
  ExclusiveFile& operator=(ExclusiveFile&& other) noexcept;
  ExclusiveFile(const ExclusiveFile&) = delete;
  ExclusiveFile& operator=(const ExclusiveFile&) = delete;

  [[nodiscard]] static FileResult<ExclusiveFile> Open(const std::string& path);

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

  [[nodiscard]] FileStatus Write(std::span<const uint8_t> bytes);
  // fsync: the bytes and the file's size are on the disk when this returns Ok.
  [[nodiscard]] FileStatus Flush();
  [[nodiscard]] FileStatus Close();

 private:
  ExclusiveFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

}  // namespace engine
