// Saved bindings: a run of binding-source records (kind, device name, class, style, the source's
// own data), the engine's three kinds and the game's swipe. Reading any bytes stops at the first
// record that is cut short or refused, with one error; every record read writes back bytes that
// read as an equal source.

#include <cstdint>
#include <vector>

#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"
#include "engine/input/BindingSource.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::FuzzEngine::Get();
  engine::BinaryReader reader(fuzzsupport::Bytes(data, size));
  while (!reader.AtEnd()) {
    const size_t before = reader.Remaining();
    fuzzsupport::ErrorCount errors;
    const engine::BindingSource::Record record = engine::BindingSource::Read(reader, 1);
    if (record.source == nullptr) {
      if (errors.Errors() != 1) fuzzsupport::Violated("a refused record did not log one error");
      return 0;
    }
    if (errors.Errors() != 0) fuzzsupport::Violated("a record was read with an error");
    if (reader.Remaining() >= before) fuzzsupport::Violated("a record was read from no bytes");
    engine::BinaryWriter writer;
    engine::BindingSource::Write(writer, *record.source);
    const std::vector<uint8_t> bytes = writer.Take();
    engine::BinaryReader back(bytes);
    const engine::BindingSource::Record again = engine::BindingSource::Read(back, 1);
    if (again.source == nullptr || !again.source->Equals(*record.source) || !back.AtEnd()) {
      fuzzsupport::Violated("a record does not read back as written");
    }
  }
  return 0;
}
