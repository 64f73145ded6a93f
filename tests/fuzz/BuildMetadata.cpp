// The build's own record, "BuildMetadata.json" in the streaming-assets folder: any text is a record
// or none with its reason, a record writes a text that reads back the same, and its dates come
// out as calendar dates whatever the stored numbers.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/WallClock.h"
#include "foundation/BuildBot/BuildMetadata.h"
#include "tests/fuzz/FuzzSupport.h"

using Tolvane::BuildBot::BuildMetadata;

namespace {

void CheckDate(const engine::DateTime& date) {
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || date.hour < 0 || date.hour > 23 ||
      date.minute < 0 || date.minute > 59 || date.second < 0 || date.second > 59) {
    fuzzsupport::Violated("a stored time gave no calendar date");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::FuzzEngine::Get();
  std::string why;
  const std::optional<BuildMetadata> read = BuildMetadata::FromJson(fuzzsupport::Text(data, size), &why);
  if (!read) {
    if (why.empty()) fuzzsupport::Violated("a record was refused without a reason");
    return 0;
  }
  const std::optional<BuildMetadata> again = BuildMetadata::FromJson(read->ToJson());
  if (!again || *again != *read) fuzzsupport::Violated("a record does not read back as written");
  CheckDate(read->CommitTime());
  CheckDate(read->BuildTime());
  return 0;
}
