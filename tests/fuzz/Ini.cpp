// INI text: reading must be stable (what was read writes a text that reads back the same), and
// whatever Set accepts must read back as set.

#include <cstdint>
#include <string>

#include "engine/platform/Ini.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzzsupport::Text(data, size);
  const std::string once = engine::Ini::Parse(text).ToText();
  const engine::Ini reread = engine::Ini::Parse(once);
  if (reread.ToText() != once) fuzzsupport::Violated("reading is not stable");
  if (reread.ErrorLine() != 0) fuzzsupport::Violated("a written text does not read cleanly");

  // The input split in three at its first two NUL bytes: section, key, value.
  const size_t first = text.find('\0');
  const size_t second = first == std::string_view::npos ? first : text.find('\0', first + 1);
  if (second == std::string_view::npos) return 0;
  const std::string_view section = text.substr(0, first), key = text.substr(first + 1, second - first - 1),
                         value = text.substr(second + 1);
  engine::Ini ini;
  if (!ini.Set(section, key, value)) return 0;
  const engine::Ini back = engine::Ini::Parse(ini.ToText());
  if (back.Get(section, key) != std::string(value)) fuzzsupport::Violated("a value Set accepted came back changed");
  return 0;
}
