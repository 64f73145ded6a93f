#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Nesting of arrays and objects beyond this is refused before anything walks the document:
// every reader of JSON recurses over it, and data files need a few dozen levels at most (a
// scene's deepest object tree takes two per level).
inline constexpr int MaxJsonDepth = 512;

enum class JsonTextError {
  None,
  Malformed,  // not JSON, or a number beyond the range of a double ("1e400")
  TooDeep,    // arrays and objects nested deeper than MaxJsonDepth
};

// Parses JSON text from outside (files, saves, preferences). Every way the text can be bad ends
// here as an error kind with `error` set, never as an exception.
[[nodiscard]] JsonTextError ParseJson(std::string_view text, nlohmann::json& out, std::string& error);
[[nodiscard]] JsonTextError ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error);

// The deepest nesting of arrays and objects in `text`, read without parsing it (texts inside
// strings skipped); for texts handed to other parsers.
int JsonNestingDepth(std::string_view text);

}  // namespace engine
