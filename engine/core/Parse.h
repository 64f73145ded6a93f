#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Locale-free number parsing for data files, preferences and command lines.
// Accepted: optional ASCII whitespace around the number, one optional leading '+' or '-',
// decimal digits; floats also take a fraction and an exponent ("1.5", ".5", "2e-3").
// Refused (nullopt): empty text, anything else in the text, "NaN", "inf", "Infinity",
// hexadecimal, thousands separators, and values outside the type's range ("1e999").
// A float too small for the type reads as zero of that sign.
[[nodiscard]] std::optional<int> ParseInt(std::string_view text);
[[nodiscard]] std::optional<std::int64_t> ParseInt64(std::string_view text);
[[nodiscard]] std::optional<float> ParseFloat(std::string_view text);
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine
