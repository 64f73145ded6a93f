// JSON records read as the game reads them (the gamepad mapping, the save record), then written
// and read again: a record read from any text must write a text that reads back the same.

#include <cstdint>
#include <string>

#include "engine/reflect/Json.h"
#include "input/ControllerMapping.h"
#include "persistence/PlayerData.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

template <class T>
void RoundTrip(std::string_view text) {
  T record{};
  if (!engine::Json::Read(text, record)) return;
  const std::string written = engine::Json::Write(record);
  T again{};
  if (!engine::Json::Read(written, again)) fuzzsupport::Violated("a written record does not read");
  if (engine::Json::Write(again) != written) fuzzsupport::Violated("a record changed across a write and a read");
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
