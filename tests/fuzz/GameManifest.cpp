// The manifest of the supported release's data folder: any text is read as a consistent list
// or refused with the line of its first fault, never half-read.

#include <cstdint>
#include <string>

#include "port/boot/VOManifest.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzzsupport::Text(data, size);
  const VOManifest::Parsed parsed = VOManifest::Parse(text);
  if (!parsed.ok) {
    if (!parsed.error.starts_with("line ")) fuzzsupport::Violated("a fault without its line");
    if (!parsed.paths.empty() || !parsed.sizes.empty() || !parsed.sha256.empty()) {
      fuzzsupport::Violated("a refused manifest kept rows");
    }
    return 0;
  }
  if (!parsed.error.empty()) fuzzsupport::Violated("an accepted manifest with an error");
  if (parsed.paths.size() != parsed.sizes.size()) fuzzsupport::Violated("paths and sizes differ in number");
  if (!parsed.sha256.empty() && parsed.sha256.size() != 64) fuzzsupport::Violated("a digest of the wrong length");
  for (size_t i = 0; i < parsed.paths.size(); ++i) {
    if (parsed.paths[i].empty() || parsed.sizes[i] < 0) fuzzsupport::Violated("an empty path or negative size");
    if (i > 0 && !(parsed.paths[i - 1] < parsed.paths[i])) fuzzsupport::Violated("rows not strictly sorted");
  }
  // What was accepted reads back the same from its own rows.
  std::string again = "sha256\t" + parsed.sha256 + "\n";
  for (size_t i = 0; i < parsed.paths.size(); ++i) again += parsed.paths[i] + "\t" + std::to_string(parsed.sizes[i]) + "\n";
  const VOManifest::Parsed reread = VOManifest::Parse(again);
  if (!reread.ok || reread.paths != parsed.paths || reread.sizes != parsed.sizes) {
    fuzzsupport::Violated("an accepted manifest does not read back");
  }
  return 0;
}
