/*
 * Opens a file, takes an advisory lock on it and only then empties it, handing back an object that
 * owns the descriptor. A descriptor of -1 marks an object that is closed, moved from or never
 * opened; Write and Flush then fail with EBADF.
 */
#include "engine/platform/ExclusiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "engine/platform/FileErrors.h"

namespace engine {

using files_detail::FromErrno;

ExclusiveFile::~ExclusiveFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
ExclusiveFile::ExclusiveFile(ExclusiveFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

ExclusiveFile& ExclusiveFile::operator=(ExclusiveFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

FileResult<ExclusiveFile> ExclusiveFile::Open(const std::string& path) {
  // Open without truncating first: the lock must be ours before the old bytes go.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_DSYNC, 0644);
  if (fd < 0) return FileResult<ExclusiveFile>::Failed(FromErrno(errno, "Could not open", path));
  // LOCK_NB makes a held lock fail at once instead of waiting; the caller sees AccessDenied.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    return FileResult<ExclusiveFile>::Failed(FromErrno(err, "Could not lock", path));
  }
  if (::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    return FileResult<ExclusiveFile>::Failed(FromErrno(err, "Could not truncate", path));
  }
  return FileResult<ExclusiveFile>::Of(ExclusiveFile(fd, path));
}

FileStatus ExclusiveFile::Write(std::span<const uint8_t> bytes) {
  if (fd_ < 0) return FromErrno(EBADF, "Could not write", path_);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno, "Could not write", path_);
    }
    // write may accept fewer bytes than asked, so the loop goes on from where it stopped.
    done += static_cast<size_t>(n);
  }
  return FileStatus::Success();
}

FileStatus ExclusiveFile::Flush() {
  if (fd_ < 0) return FromErrno(EBADF, "Could not flush", path_);
  if (::fsync(fd_) != 0) return FromErrno(errno, "Could not flush", path_);
  return FileStatus::Success();
}

FileStatus ExclusiveFile::Close() {
  if (fd_ < 0) return FileStatus::Success();
  // Cleared before closing, so that even after a failed close neither the destructor nor a second
  // Close touches the number again.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) return FromErrno(errno, "Could not close", path_);
  return FileStatus::Success();
}

}  // namespace engine
