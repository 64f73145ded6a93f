#pragma once

#include <string>
#include <string_view>

// Plain replacement of every occurrence, left to right, for the localised display components.
// Nothing outside ui/localisation includes this.
namespace localisation_detail {

inline std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
    result.append(text, start, at - start);
    result.append(to);
    start = at + from.size();
  }
  result.append(text, start, std::string_view::npos);
  return result;
}

// Sheets mark line breaks with "<br>"; shown texts break on a line feed.
inline std::string BreakLines(std::string_view text) { return ReplaceAll(text, "<br>", "\n"); }

}  // namespace localisation_detail
