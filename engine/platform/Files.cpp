/*
 * Implements the file operations on POSIX calls and std::filesystem, reporting failures as
 * statuses instead of throwing file system errors. Atomic writes go to a locked temporary beside
 * the target, which is synced, renamed over it and followed by a sync of the folder. Moves try a
 * rename first and copy only across volumes. Folder copies and recursive listings share one sorted
 * directory reader that skips linked folders. Test settings in a process-wide state can inject
 * faults into atomic writes or turn replacing off.
 */
#include "engine/platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <random>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/CappedRead.h"
#include "engine/platform/FileErrors.h"

namespace engine {

namespace fs = std::filesystem;
using files_detail::FromErrno;
using files_detail::FromErrorCode;

namespace {

// Ticks between 0001-01-01 and 1970-01-01.
constexpr int64_t UnixEpochTicks = 621355968000000000;
// A tick is 100 nanoseconds.
constexpr int64_t TicksPerSecond = 10000000;

// Shared by the whole process, so a test's setting lasts until it is set again.
struct FilesState {
  std::function<AtomicFault(AtomicStep, const std::string&)> atomicHook;
  bool replaceSupported = true;
};

FilesState& State() {
  static FilesState state;
  return state;
}

// With no hook installed each step runs normally. The hook is given the final path, not the
// temporary's name.
AtomicFault Fault(AtomicStep step, const std::string& path) {
  const auto& hook = State().atomicHook;
  return hook ? hook(step, path) : AtomicFault::None;
}

FileStatus Injected(std::string_view what, const std::string& path) {
  return FileStatus::Failure(FileError::Io, std::string(what) + " '" + path + "': injected fault");
}

// Writes all bytes or returns the first real error, continuing after short writes and interrupted
// calls. The descriptor stays open; closing it is the caller's job.
FileStatus WriteFd(int fd, std::span<const uint8_t> bytes, const std::string& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno, "Could not write", path);
    }
    done += static_cast<size_t>(n);
  }
  return FileStatus::Success();
}

// A bare file name has no folder part; "." makes it usable with open and directory iteration.
std::string FolderOf(const std::string& path) {
  std::string folder = Files::DirectoryName(path);
  return folder.empty() ? std::string(".") : folder;
}

// Makes a rename durable. Some file systems refuse fsync on folders; the rename still stands.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// stat follows links, so a link to a folder counts as a folder.
bool IsFolderPath(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// lstat does not follow links, so even a dangling link counts as something in the way.
bool LinkOrFileExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// rename that refuses to replace; file systems without RENAME_NOREPLACE get a check first.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These errors mean that the flag or the call is not supported. Any other, such as EEXIST or
  // EXDEV, goes back to the caller through errno.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
  if (LinkOrFileExists(to)) {
    // Matches what the kernel reports when it refuses, so callers need only one check.
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

// Temporaries of atomic writes are "<file>.atomic-tmp.<random>" beside the file: unique per
// write, so that two writers of one path never share one, and created exclusively without
// following links, so that nothing planted at the name is written through.
constexpr std::string_view AtomicTempMarker = ".atomic-tmp.";

// The generator is shared and not thread-safe by itself, hence the lock around each draw. The
// zero-padded format gives 16 digits every time.
std::string RandomSuffix() {
  static std::mutex mutex;
  static std::mt19937_64 generator{std::random_device{}()};
  std::lock_guard<std::mutex> lock(mutex);
  return fmt::format("{:016x}", generator());
}

// An open descriptor (and its name in `temp`), or -1 with errno set. The writer holds a lock on
// it until it closes, which tells a live temporary from one a crash left behind.
int CreateAtomicTemporary(const std::string& path, std::string& temp) {
  // Only a name collision is worth another random name. After 16 collisions errno is still EEXIST
  // for the caller's message.
  for (int attempt = 0; attempt < 16; ++attempt) {
    temp = path + std::string(AtomicTempMarker) + RandomSuffix();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX | LOCK_NB);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Deletes temporaries of `path` that no writer holds: what crashed writes left behind.
void RemoveStrayTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  // For "/d/save.dat" the prefix is "save.dat.atomic-tmp.", so temporaries of other files in the
  // folder are left alone.
  const std::string prefix = fs::path(path).filename().string() + std::string(AtomicTempMarker);
  std::error_code ec;
  // The error_code forms do not throw on file system errors; a folder that cannot be read just
  // ends the cleanup.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string stray = it->path().string();
    // O_NOFOLLOW turns a link into ELOOP, and O_NONBLOCK keeps the open from waiting on a named
    // pipe.
    const int fd = ::open(stray.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      // A link planted at such a name: the link goes, never what it points to.
      if (errno == ELOOP) ::unlink(stray.c_str());
      continue;
    }
    // Getting the lock shows that no writer holds the file. A live temporary refuses it and stays.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(stray.c_str());
    ::close(fd);
  }
}

// Links to folders are never listed; links to files only when `linkedFiles` says so.
std::vector<std::string> SortedEntries(const std::string& folder, bool wantFolders, bool linkedFiles = true) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    // is_symlink looks at the entry itself, whereas is_directory and is_regular_file below follow
    // a link to its target. That is why links need a separate test.
    const bool isLink = it->is_symlink(typeEc);
    if (wantFolders) {
      if (!isLink && it->is_directory(typeEc)) names.push_back(it->path().filename().string());
    } else if ((linkedFiles || !isLink) && it->is_regular_file(typeEc)) {
      names.push_back(it->path().filename().string());
    }
  }
  // Directory order is unspecified; sorting by bytes makes listings and copies repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

void ListInto(const std::string& folder, std::string_view pattern, bool recursive, std::vector<std::string>& out) {
  // Files of this folder come before those of its subfolders. The pattern is tested on file names
  // only, so subfolders are searched whatever they are called.
  for (const std::string& name : SortedEntries(folder, false)) {
    if (Files::MatchesPattern(name, pattern)) out.push_back(Files::Combine(folder, name));
  }
  if (!recursive) return;
  // Linked folders are never returned here, so a link back to a parent cannot cause endless
  // recursion.
  for (const std::string& name : SortedEntries(folder, true)) ListInto(Files::Combine(folder, name), pattern, true, out);
}

}  // namespace

bool Files::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool Files::FileExists(const std::string& path) {
  struct stat st {};
  // Anything that exists and is not a folder counts, including devices and pipes.
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool Files::FolderExists(const std::string& path) { return IsFolderPath(path); }

std::optional<FileAttributes> Files::Attributes(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  FileAttributes attributes;
  attributes.folder = S_ISDIR(st.st_mode);
  // Asks whether this process may write, rather than reading the mode bits, so a read-only file
  // system also shows up here.
  attributes.readOnly = ::access(path.c_str(), W_OK) != 0;
  attributes.hidden = FileName(path).starts_with('.');
  struct stat lst {};
  // The other attributes of a link describe its target; this field needs a second look at the link
  // itself.
  attributes.link = ::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
  return attributes;
}

// The cap is no cap: every whole-file read goes through the one reader.
FileResult<std::vector<uint8_t>> Files::ReadAllBytes(const std::string& path) {
  return ReadBytesCapped(path, std::numeric_limits<int64_t>::max());
}

FileResult<std::string> Files::ReadAllText(const std::string& path) {
  return ReadTextCapped(path, std::numeric_limits<int64_t>::max());
}

FileResult<std::vector<std::string>> Files::ReadAllLines(const std::string& path) {
  auto text = ReadAllText(path);
  if (!text) return FileResult<std::vector<std::string>>::Failed(text.status);
  return FileResult<std::vector<std::string>>::Of(SplitLines(*text));
}

FileStatus Files::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
  // The old content is gone as soon as this succeeds, so a later write error leaves a partial
  // file. WriteAtomic avoids that.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FromErrno(errno, "Could not create", path);
  FileStatus status = WriteFd(fd, bytes, path);
  // close runs whatever happened, but its error is kept only when writing went well, so the first
  // failure is the one reported.
  if (::close(fd) != 0 && status.Ok()) status = FromErrno(errno, "Could not close", path);
  return status;
}

FileStatus Files::WriteAllText(const std::string& path, std::string_view text) {
  return WriteAllBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Readers see either the old file or the whole new one, because the path changes only in the
// rename. An ordinary failure removes the temporary, while an injected crash returns early and
// leaves it, as a dead process would. Each step runs only if the status is still good.
FileStatus Files::WriteAtomic(const std::string& path, std::span<const uint8_t> bytes) {
  std::string temp;
  const int fd = CreateAtomicTemporary(path, temp);
  if (fd < 0) return FromErrno(errno, "Could not create", temp);

  FileStatus status;
  switch (Fault(AtomicStep::WriteTemp, path)) {
    case AtomicFault::Crash:
      // A crash half-way through the write: half the bytes on disk, no rename.
      (void)WriteFd(fd, bytes.first(bytes.size() / 2), temp);
      ::close(fd);
      // Closing released the lock, so a later successful write to the same path can recognise this
      // temporary as stray and delete it.
      return Injected("Interrupted writing", temp);
    case AtomicFault::Fail: status = Injected("Could not write", temp); break;
    case AtomicFault::None: status = WriteFd(fd, bytes, temp); break;
  }
  if (status.Ok()) {
    switch (Fault(AtomicStep::SyncTemp, path)) {
      case AtomicFault::Crash: ::close(fd); return Injected("Interrupted syncing", temp);
      case AtomicFault::Fail: status = Injected("Could not sync", temp); break;
      case AtomicFault::None:
        // The data must reach the disk before the rename; otherwise a power loss could leave the
        // final name pointing at incomplete content.
        if (::fsync(fd) != 0) status = FromErrno(errno, "Could not sync", temp);
        break;
    }
  }
  if (::close(fd) != 0 && status.Ok()) status = FromErrno(errno, "Could not close", temp);
  if (status.Ok()) {
    switch (Fault(AtomicStep::Rename, path)) {
      // The temporary is complete and already closed here, but the path still shows the old file.
      case AtomicFault::Crash: return Injected("Interrupted before renaming", temp);
      case AtomicFault::Fail: status = Injected("Could not rename", temp); break;
      case AtomicFault::None:
        if (::rename(temp.c_str(), path.c_str()) != 0) status = FromErrno(errno, "Could not rename onto", path);
        break;
    }
  }
  // Reached before the path was changed, so only the temporary needs removing.
  if (!status.Ok()) {
    ::unlink(temp.c_str());
    return status;
  }
  SyncFolder(FolderOf(path));
  // This write's own temporary has been renamed by now. Cleaning up only after success means a
  // failed write removes nothing but its own file.
  RemoveStrayTemporaries(path);
  return status;
}

FileStatus Files::WriteAtomicText(const std::string& path, std::string_view text) {
  return WriteAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

FileStatus Files::DeleteFile(const std::string& path) {
  // A file that is already gone counts as deleted, so repeating the call is harmless.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return FileStatus::Success();
  return FromErrno(errno, "Could not delete", path);
}

FileStatus Files::DeleteFolder(const std::string& path) {
  struct stat st {};
  // lstat matters here: a link to a folder is refused as not being a folder, and the contents of
  // its target are not deleted.
  if (::lstat(path.c_str(), &st) != 0) {
    return errno == ENOENT ? FileStatus::Success() : FromErrno(errno, "Could not delete", path);
  }
  if (!S_ISDIR(st.st_mode)) return FromErrno(ENOTDIR, "Could not delete folder", path);
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) return FromErrorCode(ec, "Could not delete folder", path);
  return FileStatus::Success();
}

FileStatus Files::CopyFile(const std::string& from, const std::string& to, bool overwrite) {
  if (IsFolderPath(from)) return FromErrno(EISDIR, "Could not copy", from);
  if (!Exists(from)) return FromErrno(ENOENT, "Could not copy", from);
  if (IsFolderPath(to)) return FromErrno(EISDIR, "Could not copy onto", to);
  // Looks at the name itself, so a dangling link also blocks a copy that must not overwrite.
  if (!overwrite && LinkOrFileExists(to)) return FromErrno(EEXIST, "Could not copy onto", to);
  std::error_code ec;
  fs::copy_file(from, to, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, ec);
  if (ec) return FromErrorCode(ec, "Could not copy onto", to);
  return FileStatus::Success();
}

FileStatus Files::CopyFolder(const std::string& from, const std::string& to) {
  // Tells a source that is something other than a folder from one that does not exist.
  if (!IsFolderPath(from)) return FromErrno(Exists(from) ? ENOTDIR : ENOENT, "Could not copy folder", from);
  if (FileStatus status = CreateFolder(to); !status) return status;
  // Goes depth first and stops at the first failure, leaving what was already copied. An existing
  // target folder is merged into, but an existing file in it stops the copy because overwriting is
  // off.
  for (const std::string& name : SortedEntries(from, true)) {
    if (FileStatus status = CopyFolder(Combine(from, name), Combine(to, name)); !status) return status;
  }
  // Links are left out, to folders and to files alike: following one would copy what lies
  // outside the folder.
  for (const std::string& name : SortedEntries(from, false, false)) {
    if (FileStatus status = CopyFile(Combine(from, name), Combine(to, name), false); !status) return status;
  }
  return FileStatus::Success();
}

FileStatus Files::MoveFile(const std::string& from, const std::string& to) {
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return FromErrno(errno, "Could not move", from);
  // Folders have their own method; without this check the rename would move them too.
  if (S_ISDIR(st.st_mode)) return FromErrno(EISDIR, "Could not move", from);
  if (RenameNoReplace(from, to) == 0) {
    SyncFolder(FolderOf(to));
    return FileStatus::Success();
  }
  // EXDEV means that source and target lie on different volumes, where rename cannot work. Other
  // errors are final.
  if (errno != EXDEV) return FromErrno(errno, "Could not move onto", to);
  // Another volume: copy, make the copy durable, then drop the source.
  if (FileStatus status = CopyFile(from, to, false); !status) return status;
  const int fd = ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  // The source goes last, so a failure up to this point still leaves it in place. If the deletion
  // itself fails, both files exist.
  return DeleteFile(from);
}

FileStatus Files::MoveFolder(const std::string& from, const std::string& to) {
  if (!IsFolderPath(from)) return FromErrno(Exists(from) ? ENOTDIR : ENOENT, "Could not move folder", from);
  if (RenameNoReplace(from, to) == 0) return FileStatus::Success();
  if (errno != EXDEV) return FromErrno(errno, "Could not move folder onto", to);
  // CopyFolder would merge into an existing folder, so the rule that a move never lands on
  // something existing must be enforced here.
  if (LinkOrFileExists(to)) return FromErrno(EEXIST, "Could not move folder onto", to);
  if (FileStatus status = CopyFolder(from, to); !status) return status;
  // Runs only after CopyFolder succeeded; an error during the copy keeps the source.
  return DeleteFolder(from);
}

// With a backup the order is: link the old file to "<backup>.replace-tmp", rename the source over
// the destination, then rename the link to the backup name. The destination therefore has a file
// under its name throughout.
FileStatus Files::ReplaceFile(const std::string& source, const std::string& destination, const std::string& backup) {
  if (!State().replaceSupported) {
    return FileStatus::Failure(FileError::NotSupported, "Replacing '" + destination + "' is not supported here");
  }
  if (!FileExists(source)) return FromErrno(IsFolderPath(source) ? EISDIR : ENOENT, "Could not replace from", source);
  if (!FileExists(destination)) {
    return FromErrno(IsFolderPath(destination) ? EISDIR : ENOENT, "Could not replace", destination);
  }
  // Without a backup a single rename does it all, and the old content is dropped.
  if (backup.empty()) {
    if (::rename(source.c_str(), destination.c_str()) != 0) return FromErrno(errno, "Could not replace", destination);
    SyncFolder(FolderOf(destination));
    return FileStatus::Success();
  }
  // A second name for the old file first, so that no step leaves the destination missing
  // and a failed replace leaves destination and old backup as they were.
  const std::string keep = backup + ".replace-tmp";
  ::unlink(keep.c_str());
  if (::link(destination.c_str(), keep.c_str()) != 0) {
    const int err = errno;
    // These errors say that a hard link cannot be made here. They are reported as NotSupported,
    // the kind on which callers fall back, where EPERM would otherwise map to AccessDenied.
    if (err == EXDEV || err == EPERM || err == ENOTSUP || err == EMLINK || err == ENOSYS) {
      return FileStatus::Failure(FileError::NotSupported,
                                 "Could not keep a backup of '" + destination + "': " + std::strerror(err));
    }
    return FromErrno(err, "Could not keep a backup of", destination);
  }
  if (::rename(source.c_str(), destination.c_str()) != 0) {
    // Kept because the unlink may change errno.
    const int err = errno;
    ::unlink(keep.c_str());
    return FromErrno(err, "Could not replace", destination);
  }
  // The new content is already in place at this point. On failure the old file remains reachable
  // under the ".replace-tmp" name.
  if (::rename(keep.c_str(), backup.c_str()) != 0) {
    return FromErrno(errno, "Replaced, but could not name the backup", backup);
  }
  SyncFolder(FolderOf(destination));
  // A folder sync covers only the names in that folder, so a backup kept elsewhere needs its own.
  if (FolderOf(backup) != FolderOf(destination)) SyncFolder(FolderOf(backup));
  return FileStatus::Success();
}

FileStatus Files::CreateFolder(const std::string& path) {
  // An existing folder, or a link to one, is success, so callers need not check beforehand.
  if (IsFolderPath(path)) return FileStatus::Success();
  if (path.empty()) return FromErrno(ENOENT, "Could not create folder", path);
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return FromErrorCode(ec, "Could not create folder", path);
  // Confirms the result by looking at it, so success means that a folder really is there.
  if (!IsFolderPath(path)) return FromErrno(EEXIST, "Could not create folder", path);
  return FileStatus::Success();
}

std::vector<std::string> Files::ListFiles(const std::string& folder, std::string_view pattern, bool recursive) {
  std::vector<std::string> out;
  // A missing folder gives an empty list, not an error.
  if (IsFolderPath(folder)) ListInto(folder, pattern, recursive, out);
  return out;
}

std::vector<std::string> Files::ListFolders(const std::string& folder) {
  std::vector<std::string> out;
  for (const std::string& name : SortedEntries(folder, true)) out.push_back(Combine(folder, name));
  return out;
}

bool Files::MatchesPattern(std::string_view name, std::string_view pattern) {
  // Iterative glob with one backtrack point: linear in practice, no recursion on long names.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Lets the star take one more character and retries behind it. With "abcb" and "*b" the
      // first "b" matches too early; the star then grows to cover "abc" and the last "b" ends the
      // match.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left at the end match nothing, so they are skipped; any other pattern character left
  // over means no match.
  return p == pattern.size();
}

FileResult<uint64_t> Files::Length(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileResult<uint64_t>::Failed(FromErrno(errno, "Could not read", path));
  // stat succeeds on folders too, but their size is not a content length.
  if (S_ISDIR(st.st_mode)) return FileResult<uint64_t>::Failed(FromErrno(EISDIR, "Could not read", path));
  return FileResult<uint64_t>::Of(static_cast<uint64_t>(st.st_size));
}

FileResult<int64_t> Files::LastWriteTicksUtc(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileResult<int64_t>::Failed(FromErrno(errno, "Could not read", path));
  // Nanoseconds are cut to whole ticks: 1 second and 550 nanoseconds after 1970 add 10000000 + 5
  // to the epoch value.
  const int64_t ticks = UnixEpochTicks + static_cast<int64_t>(st.st_mtim.tv_sec) * TicksPerSecond +
                        static_cast<int64_t>(st.st_mtim.tv_nsec) / 100;
  return FileResult<int64_t>::Of(ticks);
}

FileResult<LocalDateTime> Files::LastWriteTimeLocal(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return FileResult<LocalDateTime>::Failed(FromErrno(errno, "Could not read", path));
  }
  std::tm local{};
  const time_t seconds = st.st_mtim.tv_sec;
  // Fails when the year does not fit the result; EOVERFLOW has no kind of its own and arrives as
  // Io.
  if (::localtime_r(&seconds, &local) == nullptr) {
    return FileResult<LocalDateTime>::Failed(FromErrno(EOVERFLOW, "Could not convert the time of", path));
  }
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return FileResult<LocalDateTime>::Of(LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                     local.tm_hour, local.tm_min, local.tm_sec});
}

FileResult<uint64_t> Files::FreeBytes(const std::string& path) {
  struct statvfs vfs {};
  if (::statvfs(path.c_str(), &vfs) != 0) {
    return FileResult<uint64_t>::Failed(FromErrno(errno, "Could not read the volume of", path));
  }
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
  // give 4096000 bytes. Both are widened first so that the product is computed in 64 bits.
  return FileResult<uint64_t>::Of(static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize));
}

void Files::SetAtomicFaultHookForTests(std::function<AtomicFault(AtomicStep, const std::string& path)> hook) {
  // Passing an empty function removes the hook.
  State().atomicHook = std::move(hook);
}

void Files::SetReplaceSupportedForTests(bool supported) { State().replaceSupported = supported; }

}  // namespace engine
