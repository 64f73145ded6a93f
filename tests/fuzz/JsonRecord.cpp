// JSON records read as the game reads them (the gamepad mapping, the save record), then written
// and read again: a record read from any text must write a text that reads back the same. A text
// that reads straight into a record must read the same through the document reader, with no
// warning, and a written record that reads back with no warning must read straight back.

#include <cstdint>
#include <string>

#include "engine/reflect/Json.h"
#include "input/ControllerMapping.h"
#include "persistence/PlayerData.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

template <class T>
void RoundTrip(std::string_view text) {
  T direct{};
  const bool readDirectly = engine::Json::ReadDirect(text, engine::Instance::Of(direct));
  T record{};
  {
    const fuzzsupport::WarningCount warnings;
    const bool read = static_cast<bool>(engine::Json::Read(text, record));
    if (readDirectly) {
      if (!read) fuzzsupport::Violated("a text read directly is refused by the document reader");
      if (warnings.Warnings() != 0) fuzzsupport::Violated("a text read directly draws warnings from the document reader");
      if (engine::Json::Write(direct) != engine::Json::Write(record)) fuzzsupport::Violated("the two readers disagree");
    }
    if (!read) return;
  }
  const std::string written = engine::Json::Write(record);
  T again{};
  const fuzzsupport::WarningCount warnings;
  if (!engine::Json::Read(written, again)) fuzzsupport::Violated("a written record does not read");
  if (engine::Json::Write(again) != written) fuzzsupport::Violated("a record changed across a write and a read");
  // A non-finite value is written as null, which reads back with a warning; anything else a
  // write gives reads straight back.
  if (warnings.Warnings() != 0) return;
  T straight{};
  if (!engine::Json::ReadDirect(written, engine::Instance::Of(straight), true) || engine::Json::Write(straight) != written) {
    fuzzsupport::Violated("a written record does not read straight back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzzsupport::FuzzEngine::Get();
  const std::string_view text = fuzzsupport::Text(data + 1, size - 1);
  if (data[0] % 2 == 0) RoundTrip<ControllerMapping>(text);
  else RoundTrip<PlayerData>(text);
  return 0;
}
