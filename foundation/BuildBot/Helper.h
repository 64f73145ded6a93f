#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/FileStatus.h"

namespace Tolvane::BuildBot {

// File and folder operations of the build tooling. They join and touch any path they are given:
// confine names from outside before they get here. Errors of the file system come back as the
// status; nothing throws or logs.
class Helper final {
 public:
  Helper() = delete;

  // `path1` joined with each of `paths` in turn; a later rooted part replaces what came before.
  // A missing `path1` or `paths` fails with InvalidPath and the argument's name as the message.
  [[nodiscard]] static engine::FileResult<std::string> CombinePaths(std::optional<std::string_view> path1,
                                                                    std::optional<std::span<const std::string>> paths);

  static bool FileOrFolderExists(const std::string& path);
  // A folder goes with everything in it. A symbolic link is removed itself, never followed.
  [[nodiscard]] static engine::FileStatus DeleteFileOrFolder(const std::string& path);
  // A folder is copied into `dest` (created when missing) with DeepCopy; a file is copied to
  // `dest`, failing with AlreadyExists when `dest` exists.
  [[nodiscard]] static engine::FileStatus CopyFileOrFolder(const std::string& src, const std::string& dest);
  // Each sub-folder of `source` (made in `target` under its name, then copied the same way),
  // then each file, failing on the first file that exists in the target. A linked file arrives
  // as a file with the bytes it points to.
  [[nodiscard]] static engine::FileStatus DeepCopy(const std::string& source, const std::string& target);
  // A folder or a file is moved (renamed; a file across volumes is copied, then deleted);
  // fails with AlreadyExists when `dest` exists.
  [[nodiscard]] static engine::FileStatus MoveFileOrFolder(const std::string& src, const std::string& dest);
};

}  // namespace Tolvane::BuildBot
