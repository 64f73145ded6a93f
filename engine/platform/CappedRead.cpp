/*
 * Reads a whole file into memory as text, bytes or lines, refusing more than a given number of
 * bytes. ReadCapped() serves both containers: it checks the size the system reports, then counts
 * again while reading, because that size may be out of date or mean nothing. ReadLinesCapped()
 * splits the text from ReadTextCapped() and passes on its failure status.
 */
#include "engine/platform/CappedRead.h"

#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/FileErrors.h"

namespace engine {

namespace {

using files_detail::FromErrno;

FileStatus TooLarge(const std::string& path, int64_t maxBytes) {
  return FileStatus::Failure(FileError::Io,
                             "Could not read '" + path + "': larger than " + std::to_string(maxBytes) + " bytes");
}

template <typename Bytes>
FileResult<Bytes> ReadCapped(const std::string& path, int64_t maxBytes) {
  using Result = FileResult<Bytes>;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Result::Failed(FromErrno(errno, "Could not open", path));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first, because close() may overwrite errno.
    const int err = errno;
    ::close(fd);
    return Result::Failed(FromErrno(err, "Could not read", path));
  }
  // A directory can be opened read-only, so it has to be turned away here.
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Result::Failed(FromErrno(EISDIR, "Could not read", path));
  }
  // Only a regular file's size is tested here; a pipe is left to the count in the loop. Exactly
  // maxBytes passes.
  if (S_ISREG(st.st_mode) && st.st_size > maxBytes) {
    ::close(fd);
    return Result::Failed(TooLarge(path, maxBytes));
  }
  Bytes out;
  if (st.st_size > 0) out.reserve(size_t(st.st_size));
  char buffer[65536];
  // With maxBytes 100 and 96 bytes held, a read of 5 more fails the call and returns none of the
  // data.
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return Result::Failed(FromErrno(err, "Could not read", path));
    }
    if (n == 0) break;
    // A file that grows while it is read, or a pipe, stops at the cap too.
    if (int64_t(out.size()) + n > maxBytes) {
      ::close(fd);
      return Result::Failed(TooLarge(path, maxBytes));
    }
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return Result::Of(std::move(out));
}

}  // namespace

FileResult<std::string> ReadTextCapped(const std::string& path, int64_t maxBytes) {
  return ReadCapped<std::string>(path, maxBytes);
}

FileResult<std::vector<uint8_t>> ReadBytesCapped(const std::string& path, int64_t maxBytes) {
  return ReadCapped<std::vector<uint8_t>>(path, maxBytes);
}

// An empty line is kept, but a final LF adds none: "a", LF, LF, "b", LF gives "a", "" and "b".
// Empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    // Must leave here: npos + 1 wraps to 0, so nothing would be removed and the loop would not
    // end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

FileResult<std::vector<std::string>> ReadLinesCapped(const std::string& path, int64_t maxBytes) {
  using Result = FileResult<std::vector<std::string>>;
  const FileResult<std::string> text = ReadTextCapped(path, maxBytes);
  if (!text) return Result::Failed(text.status);
  return Result::Of(SplitLines(*text));
}

}  // namespace engine
