/*
 * Decodes five XML entities by running one full replacement pass per entity over a copy of the
 * text.
 */
#include "ui/localisation/Localization/StringExtensions.h"

#include <array>
#include <utility>

namespace Tolvane::Localization {

namespace {

// The pattern must not be empty: it would match at every position without moving on, and the loop
// would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (text.find(from) == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  // Inserted text is not searched again within a pass, so "&amp;amp;" becomes "&amp;" and not "&".
  for (size_t found = text.find(from); found != std::string::npos; found = text.find(from, at)) {
    out.append(text, at, found - at);
    out.append(to);
    at = found + from.size();
  }
  out.append(text, at, std::string::npos);
  text = std::move(out);
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> Steps = {{
    {"&apos;", "'"},
    {"&quot;", "\""},
    {"&gt;", ">"},
    {"&lt;", "<"},
    {"&amp;", "&"},
}};

}  // namespace

std::string StringExtensions::UnescapeXml(std::string_view text) {
  std::string out(text);
  // Most texts hold no entity at all; skip the five passes for them.
  if (out.find('&') == std::string::npos) return out;
  for (const auto& [from, to] : Steps) ReplaceAll(out, from, to);
  return out;
}

}  // namespace Tolvane::Localization
