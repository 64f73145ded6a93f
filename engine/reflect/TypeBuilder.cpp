/*
 * Makes the default registered name from the type text a macro was given: prefixes go first, then
 * spaces are dropped and each remaining "::" becomes a dot.
 */
#include "engine/reflect/TypeBuilder.h"

namespace engine::detail {

std::string DefaultTypeName(std::string_view written) {
  std::string_view text = written;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.substr(0, 2) == "::") text.remove_prefix(2);
  // Runs after the "::" test, so "::engine::Foo" also becomes "Foo".
  if (text.substr(0, 8) == "engine::") text.remove_prefix(8);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    if (text[i] == ':' && i + 1 < text.size() && text[i + 1] == ':') {
      out.push_back('.');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace engine::detail
