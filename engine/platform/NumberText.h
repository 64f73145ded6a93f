#pragma once

// Module-only: locale-free number texts. Nothing outside engine/platform includes this.

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace engine::number_text {

inline std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Whole text (after trimming spaces) in the C locale's form: optional sign, digits, a point,
// an exponent. "NaN", "Infinity" and out-of-range values give none.
inline std::optional<double> ParseFiniteDouble(std::string_view text) {
  text = TrimSpaces(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Shortest text that reads back as the same double, with a point whatever the locale.
inline std::string FormatDouble(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace engine::number_text
