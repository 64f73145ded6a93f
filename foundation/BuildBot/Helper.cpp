/*
 * Each operation looks up the attributes of its source once, reports NotFound when there are none,
 * and then picks the file or the folder call. Copying a folder recurses through DeepCopy, and the
 * first failing status is returned unchanged to the caller.
 */
#include "foundation/BuildBot/Helper.h"

#include "engine/platform/Files.h"

namespace Tolvane::BuildBot {

namespace {

engine::FileStatus Missing(const std::string& path) {
  return engine::FileStatus::Failure(engine::FileError::NotFound, "no file or folder at '" + path + "'");
}

}  // namespace

engine::FileResult<std::string> Helper::CombinePaths(std::optional<std::string_view> path1,
                                                     std::optional<std::span<const std::string>> paths) {
  using Result = engine::FileResult<std::string>;
  if (!path1) return Result::Failed(engine::FileStatus::Failure(engine::FileError::InvalidPath, "path1"));
  if (!paths) return Result::Failed(engine::FileStatus::Failure(engine::FileError::InvalidPath, "paths"));
  // With an empty `paths` the result is `path1` unchanged.
  std::string path(*path1);
  for (const std::string& part : *paths) path = engine::Files::Combine(path, part);
  return Result::Of(std::move(path));
}

bool Helper::FileOrFolderExists(const std::string& path) { return engine::Files::Exists(path); }

engine::FileStatus Helper::DeleteFileOrFolder(const std::string& path) {
  const auto attributes = engine::Files::Attributes(path);
  if (!attributes) return Missing(path);
  // A link to a folder is deleted as a file: following it would empty the folder it points to.
  if (attributes->folder && !attributes->link) return engine::Files::DeleteFolder(path);
  return engine::Files::DeleteFile(path);
}

engine::FileStatus Helper::CopyFileOrFolder(const std::string& src, const std::string& dest) {
  const auto attributes = engine::Files::Attributes(src);
  if (!attributes) return Missing(src);
  // Unlike delete and move, this does not ask about links: a linked folder is copied as a real
  // folder with its contents.
  if (!attributes->folder) return engine::Files::CopyFile(src, dest, false);
  // DeepCopy creates only the sub-folders, so the top folder has to exist before it runs.
  if (engine::FileStatus made = engine::Files::CreateFolder(dest); !made) return made;
  return DeepCopy(src, dest);
}

// Stops at the first failure and leaves what was already copied in place, so a failed copy can be
// partial. Repeating it then fails on the first file that already arrived, because files are not
// overwritten.
engine::FileStatus Helper::DeepCopy(const std::string& source, const std::string& target) {
  for (const std::string& folder : engine::Files::ListFolders(source)) {
    const std::string inTarget = engine::Files::Combine(target, engine::Files::FileName(folder));
    // Made before the recursion, which relies on its target being there; this also carries empty
    // folders over.
    if (engine::FileStatus made = engine::Files::CreateFolder(inTarget); !made) return made;
    if (engine::FileStatus copied = DeepCopy(folder, inTarget); !copied) return copied;
  }
  // Links are followed: names from outside are confined where they are joined, not here.
  for (const std::string& file : engine::Files::ListFiles(source)) {
    const std::string inTarget = engine::Files::Combine(target, engine::Files::FileName(file));
    if (engine::FileStatus copied = engine::Files::CopyFile(file, inTarget, false); !copied) return copied;
  }
  return engine::FileStatus::Success();
}

engine::FileStatus Helper::MoveFileOrFolder(const std::string& src, const std::string& dest) {
  const auto attributes = engine::Files::Attributes(src);
  if (!attributes) return Missing(src);
  // A link to a folder takes the file branch, so the link is moved and not the folder behind it.
  if (attributes->folder && !attributes->link) return engine::Files::MoveFolder(src, dest);
  return engine::Files::MoveFile(src, dest);
}

}  // namespace Tolvane::BuildBot
