// A picked folder as the helper lists it for the skin-mod import: the input is the index text,
// and its first line also stands for the tree's document id. Every kept file is a sheet or a
// text file of an allowed size whose path stays inside the mod folder, the counts add up, and
// any document id gives an id that names a folder of its own inside the mods folder (or the
// registry's own name, which the import refuses); every copy of the list lands inside that
// folder, never on the registry.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "port/mods/VOMods.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.Restart();
  const std::string_view input = fuzzsupport::Text(data, size);

  const VOMods::ImportIndex kept = VOMods::ReadImportIndex(input);
  int64_t total = 0;
  int32_t pngs = 0;
  for (const VOMods::ImportFile& file : kept.files) {
    if (file.size < 1 || file.size > 100663296) fuzzsupport::Violated("a file size outside the limits");
    if (file.path.empty() || file.path.front() == '/') fuzzsupport::Violated("an absolute or empty path");
    if (!engine::Files::SafeJoin(VOMods::ModsRoot() + "/Mod_A", file.path) &&
        file.path.find('\0') == std::string::npos) {
      fuzzsupport::Violated("a path that leaves the mod folder");
    }
    const std::string lower = engine::ToLowerInvariant(file.path);
    const bool png = lower.ends_with(".png");
    if (!png && !lower.ends_with(".json") && !lower.ends_with(".txt") && !lower.ends_with(".ini")) {
      fuzzsupport::Violated("a file of another kind kept");
    }
    total += file.size;
    pngs += png ? 1 : 0;
  }
  if (total != kept.total || pngs != kept.pngs) fuzzsupport::Violated("counts that do not add up");

  const std::string_view firstLine = input.substr(0, input.find('\n'));
  for (const std::optional<std::string>& docId : {std::optional<std::string>(std::string(firstLine)),
                                                  std::optional<std::string>()}) {
    const std::string id = VOMods::ImportId(docId);
    const std::optional<std::string> folder = VOMods::ModFolder(id);
    if (!folder) {
      if (id != "mods.json") fuzzsupport::Violated("an id that names no folder of its own");
      continue;
    }
    if (*folder == VOMods::RegPath()) fuzzsupport::Violated("a mod folder where the registry lies");
    for (const VOMods::ImportFile& file : kept.files) {
      const std::optional<std::string> destination = engine::Files::SafeJoin(*folder, file.path);
      if (destination && (!destination->starts_with(*folder + "/") || *destination == VOMods::RegPath())) {
        fuzzsupport::Violated("a copy that lands outside its mod folder");
      }
    }
  }
  return 0;
}
