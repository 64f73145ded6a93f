// Picked or stored content URIs: any text parses or is refused without harm, a parsed URI reads
// back as itself, and a document of a tree that holds a link leading out resolves inside the
// tree or not at all.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/android/ContentUri.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::android::ContentUri;

struct Folders {
  std::string tree, outside;
  Folders() {
    auto& fuzz = fuzzsupport::FuzzEngine::Get();
    tree = fuzz.PersistentFolder() + "/tree";
    outside = fuzz.PersistentFolder() + "/outside";
    fs::create_directories(tree + "/inner");
    fs::create_directories(outside);
    std::error_code ignored;
    fs::create_directory_symlink(outside, tree + "/escape", ignored);
    fs::create_directory_symlink("../..", tree + "/inner/up", ignored);
  }
};

bool Inside(const fs::path& resolved, const fs::path& base) {
  auto r = resolved.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++r) {
    if (r == resolved.end() || *r != *b) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folders folders;
  const std::string_view text = fuzzsupport::Text(data, size);

  if (const auto parsed = ContentUri::Parse(text)) {
    const auto again = ContentUri::Parse(parsed->ToString());
    if (!again || again->kind != parsed->kind || again->root != parsed->root ||
        again->documentId != parsed->documentId || again->path != parsed->path) {
      fuzzsupport::Violated("a parsed URI does not read back as itself");
    }
  }

  // The input as the encoded document part of a URI inside the tree.
  const auto document = ContentUri::Parse(ContentUri::ForTree(folders.tree) + "/document/" + std::string(text));
  if (!document) return 0;
  const auto path = document->Resolve();
  if (!path) return 0;
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(*path, ec);
  if (ec) return 0;
  if (!Inside(resolved, fs::canonical(folders.tree))) fuzzsupport::Violated("a document resolves outside its tree");
  return 0;
}
