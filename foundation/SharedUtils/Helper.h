#pragma once

#include <string_view>

namespace Tolvane::SharedUtils {

class Helper final {
 public:
  Helper() = delete;

  // Lower-cases both; the filter's underscores read as blanks and it splits at every blank
  // (empty pieces kept); true when every piece occurs in the text. An empty filter matches all.
  static bool CheckMatchingSearchFilter(std::string_view text, std::string_view filter);
};

}  // namespace Tolvane::SharedUtils
