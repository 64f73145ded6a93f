#include "engine/reflect/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

template <class Document>
bool Parse(std::string_view text, Document& out, std::string& error) {
  if (JsonNestingDepth(text) > MaxJsonDepth) {
    error = "nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
    return false;
  }
  try {
    out = Document::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    // Parse errors, and the number overflow that the parser reports as out of range.
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace

int JsonNestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) { return Parse(text, out, error); }
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error) {
  return Parse(text, out, error);
}

}  // namespace engine
