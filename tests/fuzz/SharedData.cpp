// The shared-data store read from its file (plain or enciphered, by the first byte), then saved
// and read again: what it loaded must come back unchanged.

#include <cstdint>

#include "persistence/Stores/CustomSharedData.h"
#include "persistence/Stores/JsonSharedData.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  const bool enciphered = (data[0] & 1) != 0;
  const bool asBackup = (data[0] & 2) != 0;
  fuzz.ClearPersistent();
  fuzz.WritePersistent(asBackup ? "shared.dat.bak" : "shared.dat", fuzzsupport::Bytes(data + 1, size - 1));
  (void)CustomSharedData::BytesToJson(fuzzsupport::Bytes(data + 1, size - 1), enciphered);

  JsonSharedData store(fuzz.PersistentFolder(), "shared.dat", enciphered);
  const auto loaded = store.SharedData();
  store.SetString("fuzz.marker", "1");
  store.Save();
  JsonSharedData again(fuzz.PersistentFolder(), "shared.dat", enciphered);
  for (const auto& [key, value] : loaded) {
    if (key == "fuzz.marker") continue;
    if (again.GetString(key, "\x01missing") != value) fuzzsupport::Violated("a loaded value changed across a save");
  }
  return 0;
}
