// Outside path parts joined to a base folder that holds a link leading out of it: whatever the
// part, the joined path stays inside the base.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

struct Folders {
  std::string base, outside;
  Folders() {
    auto& fuzz = fuzzsupport::FuzzEngine::Get();
    base = fuzz.PersistentFolder() + "/base";
    outside = fuzz.PersistentFolder() + "/outside";
    fs::create_directories(base + "/inner/deeper");
    fs::create_directories(outside);
    std::error_code ignored;
    fs::create_directory_symlink(outside, base + "/escape", ignored);
    fs::create_directory_symlink("../..", base + "/inner/up", ignored);
    fs::create_directory_symlink("deeper", base + "/inner/down", ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folders folders;
  const auto joined = engine::Files::SafeJoin(folders.base, fuzzsupport::Text(data, size));
  if (!joined) return 0;
  // Resolve what exists of the joined path (links included) and compare with the base.
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(*joined, ec);
  if (ec) return 0;
  const fs::path base = fs::canonical(folders.base);
  auto b = base.begin();
  auto r = resolved.begin();
  for (; b != base.end(); ++b, ++r) {
    if (r == resolved.end() || *r != *b) fuzzsupport::Violated("a joined path leads out of the base");
  }
  return 0;
}
