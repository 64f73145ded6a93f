#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class TypeInfo;
struct ValueType;

// The one converter from JSON values to typed values, through the type registry: used by JSON
// records, scene files and machine data, so that a value reads the same wherever it is written.
// Instantiated for nlohmann::json and nlohmann::ordered_json.
//
// Values by kind: bool true/false; Int32, UInt32 and Int64 a whole number in range; Single a
// finite number that stays finite as a float, Double a finite number; String a text;
// Vector2/Vector3 [x, y(, z)] or {"x", "y"(, "z")}; Vector4 and Quaternion [x, y, z, w] or
// {"x", "y", "z", "w"}; Color [r, g, b(, a)] or {"r", "g", "b", "a"}; Rect [x, y, width, height]
// or {"x", "y", "width", "height"}; Curve {"keys": [{"time", "value", "inTangent",
// "outTangent"}]}; enums a whole number in the Int32 range; lists an array (the list becomes
// exactly that, elements fresh); fixed arrays an array of their length; nested records an
// object of their fields. Members an object form leaves out keep their current values; an
// object form with any other member does not fit. Every value is all or nothing: one that
// does not fit changes nothing (a list with one bad element stays as it was).
template <class Json>
class JsonConverter {
 public:
  enum class Rules {
    // Scene files and machine data: a member naming no settable field, and the first value that
    // does not fit, stop the conversion with the reason. Writable properties are settable
    // whether saved or not; plain fields registered as not serialised are not.
    Data,
    // JSON records: members naming no stored field are ignored; a value that does not fit keeps
    // the field's value, is reported to `kept`, and reading goes on.
    Record,
  };

  // Object, component and asset references. False with `why` when the form does not fit.
  // Without one, references are ignored (records cannot represent them).
  using ReadReference =
      std::function<bool(const ValueType& type, const Json& value, void* out, const std::string& at, std::string& why)>;
  // Asked first for every value of record kind; nullopt leaves it to the converter (machine
  // parameters and event references have forms of their own).
  using ReadSpecial = std::function<std::optional<bool>(const ValueType& type, const Json& value, void* out,
                                                        const std::string& at, std::string& why)>;
  // Record rules: a member kept at its value; `path` as "outer.inner" or "list[2]".
  using Kept = std::function<void(const std::string& path, const ValueType& type, const std::string& why)>;

  struct Hooks {
    ReadReference reference;
    ReadSpecial special;
    Kept kept;
  };

  // Member names and values; both must outlive the call they are passed to.
  using Members = std::vector<std::pair<std::string_view, const Json*>>;

  JsonConverter(Rules rules, Hooks hooks);

  // Converts `value` into `out`, a value of `type`. `at` is the value's path below the field
  // it belongs to ("stats.hp", "items[2]"), empty for the field itself; `why` names it then.
  [[nodiscard]] bool Value(const ValueType& type, const Json& value, void* out, const std::string& at,
                           std::string& why) const;

  // Sets the listed members of `object`, a `type`, in the type's declaration order (base
  // types' fields first), whatever their order in the text; names are checked first, in text
  // order. `prefix` is the record's path below the top-level field ("" for a component or a
  // whole record). Data rules: false at the first problem, with `failedName` and `why` set,
  // members set before it staying set.
  [[nodiscard]] bool SetMembers(const TypeInfo& type, void* object, const Members& members, std::string_view prefix,
                                std::string& failedName, std::string& why) const;

  // All the members of a JSON object, in its order.
  static Members MembersOf(const Json& object);

 private:
  // `at` is the value's full path from the top-level field; `top` says it is that field, which
  // the caller's message names already.
  bool Convert(const ValueType& type, const Json& value, void* out, std::string_view path, bool top,
               std::string& why) const;

  Rules rules_;
  Hooks hooks_;
};

// The registry's type name text of a value type ("List<Int32>", "Single[]"), for messages.
std::string JsonTypeText(const ValueType& type);

}  // namespace engine
