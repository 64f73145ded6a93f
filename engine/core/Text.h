#pragma once

#include <string>
#include <string_view>

namespace engine {

// Invariant case mapping: only ASCII letters change; every other byte (UTF-8 included) is kept,
// so the result never depends on the machine's locale.
std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);

}  // namespace engine
