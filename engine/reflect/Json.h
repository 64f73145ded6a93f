#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/Instance.h"

namespace engine {

enum class JsonError {
  None,
  Malformed,     // not valid JSON (numbers beyond the range of a double included)
  TooDeep,       // arrays and objects nested deeper than MaxJsonDepth
  NotAnObject,   // valid JSON, but the top level is not an object
  Unregistered,  // the record's type is not registered
};

struct JsonReadResult {
  JsonError error = JsonError::None;
  std::string message;  // empty on success
  explicit operator bool() const noexcept { return error == JsonError::None; }
};

// JSON records: the serialised fields of a registered type (own and inherited, bases first),
// member by member in declaration order; saved properties among them are read through their
// getter and written through their setter.
//
// Writing: compact with no white space, or pretty with 4-space indents. bool as true/false;
// int, uint32_t and int64_t as integers; float as the shortest text that reads back as the
// same float (0.1f is 0.1) and double likewise, always with a decimal point or exponent (0 is
// 0.0, 2 is 2.0); non-finite numbers as null. Enums as their number. Vec2/Vec3 {"x","y"(,"z")},
// Vec4 and Quat {"x","y","z","w"}, Color {"r","g","b","a"}, Rect {"x","y","width","height"},
// Curve {"keys":[{"time","value","inTangent","outTangent"}]}. Nested records inline, lists and
// arrays as arrays. Object, component and asset references cannot be represented in a record:
// they are written as null and ignored when read.
//
// Reading: values as the one converter of values reads them (reflect/JsonConverter.h, the
// same as scene files and machine data: vectors also as arrays). A member missing from the
// text keeps the record's value (its constructor value for a fresh record); unknown members
// are ignored; names are case-sensitive. A member whose value has the wrong type (a text for an
// int, 1.5 for an int, a list with one bad element) keeps the record's value and logs one
// warning:
//   Json: field "<path>" of <Type> expects <TypeName>; kept its value
// where <path> names nested fields as "outer.inner" and list elements as "list[2]". Malformed
// text, text nested too deep, or a top level that is not an object, changes nothing and
// returns the error; no text makes Read throw.
class Json {
 public:
  // Empty text (and an error logged) for an unregistered type.
  static std::string Write(const Instance& record, bool pretty = false);
  template <class T>
  static std::string Write(const T& record, bool pretty = false) {
    return Write(Instance::Of(const_cast<T&>(record)), pretty);
  }

  [[nodiscard]] static JsonReadResult Read(std::string_view text, const Instance& record);
  // The same from a document parsed already, for callers that look at the text first and
  // should not parse it twice.
  [[nodiscard]] static JsonReadResult ReadDocument(const nlohmann::json& document, const Instance& record);
  // Reads the text straight into the record, with no document between, when Read would take it
  // with nothing to say: valid JSON nested no deeper than MaxJsonDepth, an object whose stored
  // fields come each at most once and in declaration order (as Write puts them), at every level,
  // every value fitting its field. True then, the record as Read would leave it, nothing logged.
  // False for any other text, valid or not; the record may then be partly read, so the caller
  // starts again from a fresh record with Read, whose result and warnings stand. `everyField`
  // also says false when a stored field of the record (own or inherited) is missing.
  [[nodiscard]] static bool ReadDirect(std::string_view text, const Instance& record, bool everyField = false);
  template <class T>
  [[nodiscard]] static JsonReadResult Read(std::string_view text, T& record) {
    return Read(text, Instance::Of(record));
  }
  // A new record of T (constructor values where the text is silent); nullopt on an error.
  template <class T>
  [[nodiscard]] static std::optional<T> ReadNew(std::string_view text) {
    T record{};
    if (!Read(text, record)) return std::nullopt;
    return record;
  }
};

}  // namespace engine
