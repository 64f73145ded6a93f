/*
 * Takes paths apart and joins them as text, with "/" as the separator. Only SafeJoin looks at the
 * disk: it first refuses unsuitable parts by their text, then follows the existing links to see
 * that they stay inside the base.
 */
#include "engine/platform/Files.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Both paths must already be canonical. The separator check keeps "/data/ab" from counting as
// inside "/data/a"; the root needs its own case because it already ends in a slash.
bool IsInside(const std::string& canonicalBase, const std::string& canonicalPath) {
  if (canonicalPath == canonicalBase) return true;
  if (canonicalBase == "/") return true;
  return canonicalPath.size() > canonicalBase.size() && canonicalPath.starts_with(canonicalBase) &&
         canonicalPath[canonicalBase.size()] == '/';
}

}  // namespace

std::string Files::Combine(std::string_view a, std::string_view b) {
  if (b.empty()) return std::string(a);
  // A rooted second part replaces the first: "a" and "/b" give "/b".
  if (a.empty() || IsRooted(b)) return std::string(b);
  std::string out(a);
  if (!out.ends_with('/')) out += '/';
  out += b;
  return out;
}

std::string Files::Combine(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out = Combine(out, part);
  return out;
}

std::string Files::FileName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Files::FileNameWithoutExtension(std::string_view path) {
  std::string name = FileName(path);
  const size_t dot = name.rfind('.');
  // Only the last dot counts: "a.tar.gz" becomes "a.tar", and ".rc" becomes empty.
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

std::string Files::Extension(std::string_view path) {
  const std::string name = FileName(path);
  const size_t dot = name.rfind('.');
  // A trailing dot is no extension: "name." gives an empty string, while "a.txt" gives ".txt" with
  // its dot.
  if (dot == std::string::npos || dot + 1 == name.size()) return {};
  return name.substr(dot);
}

std::string Files::DirectoryName(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  // The root has no parent, so "/" gives an empty string, whereas "/a" gives "/" further down.
  if (path.find_first_not_of('/') == std::string_view::npos) return {};
  std::string_view folder = path.substr(0, slash);
  while (folder.size() > 1 && folder.ends_with('/')) folder.remove_suffix(1);
  if (folder.empty()) return "/";
  return std::string(folder);
}

bool Files::IsRooted(std::string_view path) { return !path.empty() && path.front() == '/'; }

// The explicit length is needed because the text begins with a NUL, which would otherwise end it
// at once.
std::string_view Files::InvalidFileNameChars() { return std::string_view("\0/", 2); }

std::optional<std::string> Files::SafeJoin(const std::string& base, std::string_view part) {
  if (base.empty() || part.empty() || IsRooted(part) || part.find('\0') != std::string_view::npos) return std::nullopt;

  std::vector<std::string_view> components;
  std::string_view rest = part;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view component = rest.substr(0, slash);
    if (component == "..") return std::nullopt;
    // Empty and "." components are dropped, so "a//./b" is walked as "a", "b".
    if (!component.empty() && component != ".") components.push_back(component);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  // A part such as "./" names nothing below the base and is refused.
  if (components.empty()) return std::nullopt;

  std::error_code ec;
  // The weak form accepts a base that does not exist yet.
  const fs::path canonicalBase = fs::weakly_canonical(fs::absolute(base, ec), ec);
  if (ec) return std::nullopt;
  const std::string baseText = canonicalBase.string();

  // Walk the part that exists: every link on the way must resolve inside the base. A dangling
  // link is refused, since creating the file would follow it wherever it points.
  std::string joined = base;
  bool exists = true;
  for (std::string_view component : components) {
    joined = Combine(joined, component);
    // Nothing can exist below a missing component, so the rest is only appended.
    if (!exists) continue;
    struct stat st {};
    // lstat describes the link itself; stat would hide it by following it.
    if (::lstat(joined.c_str(), &st) != 0) {
      exists = false;
      continue;
    }
    if (!S_ISLNK(st.st_mode)) continue;
    const fs::path target = fs::canonical(joined, ec);
    if (ec || !IsInside(baseText, target.string())) return std::nullopt;
  }
  return joined;
}

}  // namespace engine
