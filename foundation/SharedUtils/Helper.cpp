/*
 * Implements a case-insensitive search test in which the filter's pieces may occur in the text in
 * any order.
 */
#include "foundation/SharedUtils/Helper.h"

#include <cctype>
#include <string>

namespace Tolvane::SharedUtils {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
  // step.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

bool Helper::CheckMatchingSearchFilter(std::string_view text, std::string_view filter) {
  const std::string lowerText = Lower(text);
  std::string pieces = Lower(filter);
  for (char& c : pieces) {
    if (c == '_') c = ' ';
  }
  size_t begin = 0;
  while (true) {
    const size_t end = pieces.find(' ', begin);
    const std::string_view piece = std::string_view(pieces).substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    // "big_red" matches "Red Big Box"; an empty piece is found at position 0 and rejects nothing.
    if (lowerText.find(piece) == std::string::npos) return false;
    if (end == std::string::npos) return true;
    begin = end + 1;
  }
}

}  // namespace Tolvane::SharedUtils
