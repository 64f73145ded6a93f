// The save slot's readers: the binary string stream, strict Base64, the data cipher and the save
// record, selected by the first byte; the rest is the input. A plain record text that reads
// straight into the record must read the same through the document reader, with no warning.

#include <cstdint>

#include "engine/platform/Crypto.h"
#include "engine/reflect/Json.h"
#include "foundation/CipherKey.h"
#include "persistence/SaveGameData.h"
#include "persistence/Stores/NrbfStringStream.h"
#include "persistence/Stores/SaveSlotFormat.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void SameThroughBothReaders(std::string_view text) {
  SaveGameData direct;
  if (!engine::Json::ReadDirect(text, engine::Instance::Of(direct), true)) return;
  const fuzzsupport::WarningCount warnings;
  SaveGameData read;
  if (!SaveSlotFormat::ReadRecordText(text, engine::Instance::Of(read)).empty()) {
    fuzzsupport::Violated("a record text read directly is refused by the document reader");
  }
  if (warnings.Warnings() != 0) fuzzsupport::Violated("a record text read directly draws warnings from the document reader");
  if (engine::Json::Write(direct) != engine::Json::Write(read)) fuzzsupport::Violated("the two record readers disagree");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzzsupport::FuzzEngine::Get();
  const std::span<const uint8_t> bytes = fuzzsupport::Bytes(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0: {
      const NrbfReadResult read = NrbfStringStream::Read(bytes);
      // What the stream holds writes back to a stream that reads the same text.
      if (read && NrbfStringStream::Read(NrbfStringStream::Write(*read.text)).text != read.text) {
        fuzzsupport::Violated("stream text does not survive a write");
      }
      break;
    }
    case 1: {
      const auto decoded = engine::Crypto::Base64Decode(fuzzsupport::Text(data + 1, size - 1));
      if (decoded) {
        const auto again = engine::Crypto::Base64Decode(engine::Crypto::Base64Encode(*decoded.value));
        if (!again || *again.value != *decoded.value) fuzzsupport::Violated("Base64 bytes do not survive a write");
      }
      break;
    }
    case 2: (void)engine::Crypto::DecryptAes256Ecb(bytes, CipherKey::Bytes()); break;
    case 3:
      (void)SaveSlotFormat::DecodeRecord<SaveGameData>(bytes, false);
      SameThroughBothReaders(fuzzsupport::Text(data + 1, size - 1));
      break;
    case 4: (void)SaveSlotFormat::DecodeRecord<SaveGameData>(bytes, true); break;
  }
  return 0;
}
