/*
 * Turns JSON text into a document and reports bad text through a return code and a message. Both
 * ParseJson overloads run one shared template, which first measures nesting with a flat byte scan
 * and parses only text within the limit. The scan judges depth alone, so malformed text still gets
 * a number from it.
 */
#include "engine/reflect/JsonText.h"

#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

template <class Document>
JsonTextError Parse(std::string_view text, Document& out, std::string& error) {
  if (JsonNestingDepth(text) > MaxJsonDepth) {
    error = "nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
    return JsonTextError::TooDeep;
  }
  try {
    // Assigned only once parse has returned, so after a failure the caller's old document is still
    // there.
    out = Document::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    // Parse errors, and the number overflow that the parser reports as out of range.
    error = e.what();
    return JsonTextError::Malformed;
  }
  return JsonTextError::None;
}

// What the nesting scan looks at; every other byte is skipped.
enum : uint8_t { Plain, Opens, Closes, JsonTextQuote };
constexpr std::array<uint8_t, 256> ByteClasses = [] {
  std::array<uint8_t, 256> classes{};
  classes[uint8_t('[')] = classes[uint8_t('{')] = Opens;
  classes[uint8_t(']')] = classes[uint8_t('}')] = Closes;
  classes[uint8_t('"')] = JsonTextQuote;
  return classes;
}();

}  // namespace

int JsonNestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    switch (ByteClasses[static_cast<uint8_t>(*p++)]) {
      case Plain: break;
      case Opens:
        if (++depth > deepest) deepest = depth;
        break;
      case Closes:
        // The floor at zero keeps stray closers from hiding later depth: "]][" counts as 1, not 0.
        if (depth > 0) --depth;
        break;
      case JsonTextQuote:
        // To the closing quote, past escaped characters.
        while (p < end) {
          const char c = *p++;
          if (c == '\\') {
            // The byte after a backslash is skipped unseen, so an escaped quote does not end the
            // string.
            if (p < end) ++p;
          } else if (c == '"') {
            break;
          }
        }
        break;
    }
  }
  return deepest;
}

JsonTextError ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
  return Parse(text, out, error);
}
JsonTextError ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error) {
  return Parse(text, out, error);
}

}  // namespace engine
