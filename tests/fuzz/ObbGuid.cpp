// The ".guid" sidecar beside a data file, as the helper reads the file's build identity: any
// content gives one trimmed line or nothing, and a sidecar past its cap tells nothing.

#include <cstdint>
#include <string>

#include "engine/platform/JavaError.h"

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.Restart();
  fuzz.WritePersistent("obb/main.1.app.obb", fuzzsupport::Bytes(reinterpret_cast<const uint8_t*>("data"), 4));
  fuzz.WritePersistent("obb/main.1.app.obb.guid", fuzzsupport::Bytes(data, size));
  std::string identity;
  {
    fuzzsupport::AndroidHelper helper;
    try {
      identity = helper.picker.CallStatic<std::string>("obbGuid", fuzz.PersistentFolder() + "/obb/main.1.app.obb");
    } catch (const engine::JavaError&) {
      fuzzsupport::Violated("the identity query failed instead of answering");
    }
  }
  if (identity.find('\n') != std::string::npos) fuzzsupport::Violated("an identity of more than one line");
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
  if (!identity.empty() && (blank(identity.front()) || blank(identity.back()))) {
    fuzzsupport::Violated("an untrimmed identity");
  }
  if (size > 4096 && !identity.empty()) fuzzsupport::Violated("a sidecar past its cap told an identity");
  return 0;
}
