// Any URI text handed to the helper's size query, as a pick or a stored preference brings it:
// the answer is a size or -1, never a failure, and a size is only given for a regular file the
// URI names safely.

#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "engine/android/ContentUri.h"
#include "engine/platform/JavaError.h"

#include "tests/fuzz/FuzzSupport.h"

using engine::android::ContentUri;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.Restart();
  fuzz.WritePersistent("tree/a.bin", fuzzsupport::Bytes(reinterpret_cast<const uint8_t*>("abc"), 3));
  const std::string text(fuzzsupport::Text(data, size));
  int64_t answer = 0;
  {
    fuzzsupport::AndroidHelper helper;
    try {
      answer = helper.picker.CallStatic<int64_t>("uriSize", helper.activity, text);
    } catch (const engine::JavaError&) {
      fuzzsupport::Violated("the size query failed instead of answering -1");
    }
  }
  if (answer < -1) fuzzsupport::Violated("a size below -1");
  if (answer >= 0) {
    const std::optional<ContentUri> uri = ContentUri::Parse(text);
    const std::optional<std::string> path = uri ? uri->Resolve() : std::nullopt;
    struct stat st {};
    if (!path || ::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      fuzzsupport::Violated("a size for something that is no file the URI names");
    } else if (int64_t(st.st_size) != answer) {
      fuzzsupport::Violated("a size that is not the file's");
    }
  }
  return 0;
}
