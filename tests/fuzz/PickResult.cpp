// A pick-result file as the waiting flow reads it: whatever it holds, the answer is one trimmed
// line (empty for a cancel or a file past its cap), and the file is gone afterwards, so it
// answers one pick only.

#include <cstdint>
#include <string>

#include "engine/platform/Files.h"

#include "port/boot/VOProvision.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.Restart();
  fuzz.WritePersistent(VOProvision::FILE_RESULT, fuzzsupport::Bytes(data, size));
  const std::string path = VOProvision::ResultPath(VOProvision::FILE_RESULT);

  const std::string answer = VOProvision::ReadPickResult(path);
  if (engine::Files::Exists(path)) fuzzsupport::Violated("the result file outlived its answer");
  if (answer.find('\n') != std::string::npos) fuzzsupport::Violated("an answer of more than one line");
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
  if (!answer.empty() && (blank(answer.front()) || blank(answer.back()))) fuzzsupport::Violated("an untrimmed answer");
  if (size > 65536 && !answer.empty()) fuzzsupport::Violated("a file past its cap answered");
  if (answer.size() > size) fuzzsupport::Violated("an answer longer than the file");
  return 0;
}
