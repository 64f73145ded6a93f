/*
 * Translates system error numbers into the FileError kinds and builds messages of the form "what
 * 'path': reason". Callers must pass errno before another call can change it.
 */
#pragma once

// Module-only: errno and std::error_code to FileStatus. Nothing outside engine/platform includes this.

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/platform/FileStatus.h"

namespace engine::files_detail {

inline FileError ErrorKind(int err) {
  switch (err) {
    case 0: return FileError::None;
    case ENOENT: return FileError::NotFound;
    case EEXIST:
    case ENOTEMPTY: return FileError::AlreadyExists;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    // What a non-blocking flock reports when another holder has the lock.
    case EWOULDBLOCK: return FileError::AccessDenied;
    case EISDIR: return FileError::IsFolder;
    case ENOTDIR: return FileError::NotFolder;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileError::NoSpace;
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return FileError::InvalidPath;
    case EXDEV:
    case ENOTSUP:
    case ENOSYS: return FileError::NotSupported;
    // Unlisted numbers, EIO among them, end here.
    default: return FileError::Io;
  }
}

inline FileStatus FromErrno(int err, std::string_view what, const std::string& path) {
  return FileStatus::Failure(ErrorKind(err), std::string(what) + " '" + path + "': " + std::strerror(err));
}

inline FileStatus FromErrorCode(const std::error_code& ec, std::string_view what, const std::string& path) {
  // Only these two categories carry errno numbers; a value from another category could collide
  // with an unrelated errno, so it counts as EIO. The message still has the original text.
  const int err = ec.category() == std::generic_category() || ec.category() == std::system_category() ? ec.value() : EIO;
  return FileStatus::Failure(ErrorKind(err), std::string(what) + " '" + path + "': " + ec.message());
}

}  // namespace engine::files_detail
