#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileStatus.h"

namespace engine {

// Whole-file reads of files that anyone may have replaced (the persistent folder is the user's):
// a file larger than `maxBytes` is refused without being read, and one that grows past it while
// it is read is refused too. The cap is a size no real file of that kind reaches.
[[nodiscard]] FileResult<std::string> ReadTextCapped(const std::string& path, int64_t maxBytes);
[[nodiscard]] FileResult<std::vector<uint8_t>> ReadBytesCapped(const std::string& path, int64_t maxBytes);
// Lines split at LF, a CR before it dropped (as Files::ReadAllLines splits them).
[[nodiscard]] std::vector<std::string> SplitLines(std::string_view text);
[[nodiscard]] FileResult<std::vector<std::string>> ReadLinesCapped(const std::string& path, int64_t maxBytes);

}  // namespace engine
