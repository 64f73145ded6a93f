// The preferences file as the store reads it at start; what it loaded must survive a save and a
// fresh read.

#include <cstdint>
#include <map>
#include <string>

#include "engine/platform/Prefs.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.ClearPersistent();
  fuzz.WritePersistent("prefs.json", fuzzsupport::Bytes(data, size));
  // Keys the input is likely to use, by its own bytes: "a", "b", ... and the first few texts.
  const std::string keys[] = {"a", "b", "volume", "name", "", "\xff"};
  engine::Prefs::Close();
  engine::Prefs::Open(fuzz.PersistentFolder());
  std::map<std::string, std::string> seen;
  for (const std::string& key : keys) {
    seen[key] = std::to_string(engine::Prefs::GetInt(key, -7)) + "|" + std::to_string(engine::Prefs::GetFloat(key, -7)) +
                "|" + engine::Prefs::GetString(key, "-7") + "|" + (engine::Prefs::HasKey(key) ? "1" : "0");
  }
  (void)engine::Prefs::Save();
  engine::Prefs::Close();
  engine::Prefs::Open(fuzz.PersistentFolder());
  for (const std::string& key : keys) {
    const std::string again = std::to_string(engine::Prefs::GetInt(key, -7)) + "|" +
                              std::to_string(engine::Prefs::GetFloat(key, -7)) + "|" +
                              engine::Prefs::GetString(key, "-7") + "|" + (engine::Prefs::HasKey(key) ? "1" : "0");
    if (again != seen[key]) fuzzsupport::Violated("a preference changed across a save");
  }
  engine::Prefs::Close();
  return 0;
}
