#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;
class TypeInfo;
class Variable;

// Sets action fields and variable values from machine data. Module-only: the machine builder
// is its one user.
//
// Field values by the field's type: parameters take a literal of their stored type,
// {"var": "Name"} or {"none": true}; arrays of parameters a JSON array of such values (or
// {"var": "ArrayVariable"}); event references the event's name or null; everything else,
// registered records too, as the one converter of values reads it (reflect/JsonConverter.h),
// with references null / {"$ref": i} / {"asset": path} / {"template": path}. Members a vector
// or colour object leaves out keep their values.
class FieldApply {
 public:
  // The object a {"$ref": i} of the data resolved to (null: unresolved).
  using RefLookup = std::function<engine::Object*(int index)>;

  // False with `why` set when the field is unknown or the value does not fit (the field then
  // keeps the value it had).
  [[nodiscard]] static bool Apply(const TypeInfo& type, void* object, std::string_view field, std::string_view json,
                                  const RefLookup& refs, std::string& why);
  [[nodiscard]] static bool SetVariable(Variable& variable, std::string_view json, const RefLookup& refs,
                                        std::string& why);
};

}  // namespace engine
