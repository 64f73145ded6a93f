#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ExclusiveFile.h"
#include "engine/platform/FileStatus.h"

namespace engine {

struct FileAttributes {
  bool folder = false;
  bool readOnly = false;
  bool hidden = false;  // the name starts with "."
  bool link = false;    // the path itself is a symbolic link
};

// A local date and time to the second.
struct LocalDateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Steps of WriteAtomic at which a test can inject a fault.
enum class AtomicStep { WriteTemp, SyncTemp, Rename };
// Fail: the step reports an error and WriteAtomic cleans up as after a real error.
// Crash: WriteAtomic stops dead, leaving the files as a power cut at that point would.
enum class AtomicFault { None, Fail, Crash };

// Files and folders. Paths are plain UTF-8 texts; relative paths are taken from the current
// folder. Nothing here throws or logs: every fallible call returns a status or a result with
// the error kind and the operating system's text, and the caller decides what to log.
// Outside input (mod ids, picked names, data from the network) must be joined with SafeJoin,
// never with Combine.
class Files final {
 public:
  Files() = delete;

  static bool Exists(const std::string& path);
  static bool FileExists(const std::string& path);
  static bool FolderExists(const std::string& path);
  [[nodiscard]] static std::optional<FileAttributes> Attributes(const std::string& path);

  [[nodiscard]] static FileResult<std::string> ReadAllText(const std::string& path);
  [[nodiscard]] static FileResult<std::vector<uint8_t>> ReadAllBytes(const std::string& path);
  // Lines split at LF with a CR before it dropped; a final line break adds no empty line.
  [[nodiscard]] static FileResult<std::vector<std::string>> ReadAllLines(const std::string& path);

  // Create or truncate, then write. Not crash-safe: use WriteAtomic for anything that must
  // survive a crash whole.
  [[nodiscard]] static FileStatus WriteAllText(const std::string& path, std::string_view text);
  [[nodiscard]] static FileStatus WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);

  // After an Ok the file holds exactly the new bytes, on disk; after any failure or crash it
  // holds exactly the old bytes (or still does not exist). Writes a temporary of its own beside
  // the file ("<path>.atomic-tmp.<random>", created exclusively), fsyncs it, renames it over the
  // path and fsyncs the folder. Concurrent writers of one path each land whole, the last rename
  // winning. Temporaries left by crashes are deleted by the next atomic write of the same path.
  [[nodiscard]] static FileStatus WriteAtomic(const std::string& path, std::span<const uint8_t> bytes);
  [[nodiscard]] static FileStatus WriteAtomicText(const std::string& path, std::string_view text);

  // A missing file is not an error.
  [[nodiscard]] static FileStatus DeleteFile(const std::string& path);
  // Deletes the folder with everything in it; a missing folder is not an error.
  [[nodiscard]] static FileStatus DeleteFolder(const std::string& path);

  // Fails with AlreadyExists when `to` exists and `overwrite` is false.
  [[nodiscard]] static FileStatus CopyFile(const std::string& from, const std::string& to, bool overwrite);
  // Copies every sub-folder and file of `from` into `to` (created when missing); fails on the
  // first file that already exists in the target.
  [[nodiscard]] static FileStatus CopyFolder(const std::string& from, const std::string& to);
  // Moves (renames) a file; across volumes the file is copied, synced and the source deleted.
  // Fails with AlreadyExists when `to` exists.
  [[nodiscard]] static FileStatus MoveFile(const std::string& from, const std::string& to);
  // Moves (renames) a folder; fails with AlreadyExists when `to` exists.
  [[nodiscard]] static FileStatus MoveFolder(const std::string& from, const std::string& to);

  // `destination` (which must exist) is replaced by `source`; the old destination ends under
  // `backup` (an existing backup is overwritten; empty means "keep no backup"). The switch of
  // `destination` is a single rename, so a reader sees the old or the new file, never none.
  // NotSupported when the file system cannot do it; callers then do it by moves.
  [[nodiscard]] static FileStatus ReplaceFile(const std::string& source, const std::string& destination,
                                              const std::string& backup);

  // Creates the folder and its missing parents; an existing folder is fine.
  [[nodiscard]] static FileStatus CreateFolder(const std::string& path);

  // Full paths of the regular files whose names match `pattern` ("*" any run, "?" one
  // character, case-sensitive), sorted by byte order; with `recursive` from all sub-folders
  // too (a folder's files before its sub-folders' files). Links to folders are not followed.
  // A missing folder gives an empty list.
  static std::vector<std::string> ListFiles(const std::string& folder, std::string_view pattern = "*",
                                            bool recursive = false);
  // Full paths of the direct sub-folders, sorted by byte order.
  static std::vector<std::string> ListFolders(const std::string& folder);
  static bool MatchesPattern(std::string_view name, std::string_view pattern);

  [[nodiscard]] static FileResult<uint64_t> Length(const std::string& path);
  // 100-nanosecond ticks since 0001-01-01T00:00:00 UTC.
  [[nodiscard]] static FileResult<int64_t> LastWriteTicksUtc(const std::string& path);
  [[nodiscard]] static FileResult<LocalDateTime> LastWriteTimeLocal(const std::string& path);
  // Bytes an unprivileged user may still write on the volume holding `path`.
  [[nodiscard]] static FileResult<uint64_t> FreeBytes(const std::string& path);

  [[nodiscard]] static FileResult<ExclusiveFile> OpenExclusive(const std::string& path) {
    return ExclusiveFile::Open(path);
  }

  // Path texts. Combine joins with "/"; a later rooted part replaces everything before it.
  static std::string Combine(std::string_view a, std::string_view b);
  static std::string Combine(std::initializer_list<std::string_view> parts);
  static std::string FileName(std::string_view path);
  static std::string FileNameWithoutExtension(std::string_view path);
  // With the dot (".png"); empty when the name has none.
  static std::string Extension(std::string_view path);
  // The path without its last part; empty for a bare name or the root.
  static std::string DirectoryName(std::string_view path);
  static bool IsRooted(std::string_view path);
  // Characters this system forbids in a file name.
  static std::string_view InvalidFileNameChars();

  // `base` joined with `part` when the result stays inside `base`; none when `part` is empty,
  // rooted, holds a ".." component or a NUL, or when links in the existing part of the path
  // lead outside `base`.
  [[nodiscard]] static std::optional<std::string> SafeJoin(const std::string& base, std::string_view part);

  // Test hook for WriteAtomic; an empty function removes it.
  static void SetAtomicFaultHookForTests(std::function<AtomicFault(AtomicStep, const std::string& path)> hook);
  // Makes ReplaceFile answer NotSupported, as on file systems without links.
  static void SetReplaceSupportedForTests(bool supported);
};

}  // namespace engine
