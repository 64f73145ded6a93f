// Backup names beside a save slot: the input is a list of file names, one a line, made in the
// slot's folder after "user1.dat.bak" (a line starting with "!" is made as it stands). Whatever
// the names, the next backup number is one past the largest number read (1 when none is read or
// the largest is the largest int; numbers may be negative, "user1.dat.bak-3") and names no
// backup that is there, at most one file goes, and only the lowest-numbered backup when more
// than two files share the name.

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Parse.h"
#include "persistence/DesktopPlatform.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view Base = "user1.dat.bak";

std::set<std::string> Listed(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.ClearPersistent();
  const std::filesystem::path folder = std::filesystem::path(fuzz.PersistentFolder()) / "slots";
  std::filesystem::create_directories(folder);
  std::string_view text = fuzzsupport::Text(data, size);
  int made = 0;
  while (!text.empty() && made < 16) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const bool verbatim = line.starts_with('!');
    if (verbatim) line.remove_prefix(1);
    const std::string name = verbatim ? std::string(line) : std::string(Base) + std::string(line);
    if (name.empty() || name.size() > 200 || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
      continue;
    }
    std::ofstream(folder / name) << "backup";
    ++made;
  }
  const std::set<std::string> before = Listed(folder);

  const int next = DesktopPlatform::GetBackupNumber((folder / std::string(Base)).string());
  const std::set<std::string> after = Listed(folder);

  std::optional<int> smallest, largest;
  int sharing = 0;
  for (const std::string& name : before) {
    if (!name.starts_with(Base)) continue;
    ++sharing;
    if (const auto number = engine::ParseInt(std::string_view(name).substr(Base.size()))) {
      if (!smallest || *number < *smallest) smallest = number;
      if (!largest || *number > *largest) largest = number;
    }
  }
  if (next != (!largest || *largest == INT_MAX ? 1 : *largest + 1)) {
    fuzzsupport::Violated("the next backup number is not one past the largest");
  }
  for (const std::string& name : after) {
    if (!before.contains(name)) fuzzsupport::Violated("a file appeared");
  }
  std::set<std::string> gone;
  for (const std::string& name : before) {
    if (!after.contains(name)) gone.insert(name);
  }
  if (gone.size() > 1) fuzzsupport::Violated("more than one file was deleted");
  if (!gone.empty()) {
    const std::string& name = *gone.begin();
    if (!name.starts_with(Base) || sharing <= 2) fuzzsupport::Violated("a file was deleted that had to stay");
    const auto number = engine::ParseInt(std::string_view(name).substr(Base.size()));
    if (!number || number != smallest) fuzzsupport::Violated("a backup other than the lowest-numbered one was deleted");
  }
  if (!(largest && *largest == INT_MAX) && after.contains(std::string(Base) + std::to_string(next))) {
    fuzzsupport::Violated("the next backup number names a backup that is there");
  }
  return 0;
}
