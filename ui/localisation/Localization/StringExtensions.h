#pragma once

#include <string>
#include <string_view>

namespace Tolvane::Localization {

class StringExtensions final {
 public:
  StringExtensions() = delete;

  // The second unescaping of sheet texts, after the XML reader's own: "&apos;", "&quot;",
  // "&gt;", "&lt;" and last "&amp;" are replaced, each step over the result of the one before,
  // so "&amp;lt;" stays "&lt;" (the stored sheets rely on that order). Empty stays empty.
  static std::string UnescapeXml(std::string_view text);
};

}  // namespace Tolvane::Localization
