#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

// Range checks on values a scene file sets, for fields whose type alone admits values the
// component cannot use (an index into a fixed table, a limit a loop counts through). The
// scene loader runs them once a component's fields are set and refuses the file at the first
// value out of range, naming that field. Checks are registered before main, per type name;
// a component is checked by those of its type and of every registered base type.
class FieldChecks {
 public:
  // Empty when the component's value of the field is acceptable, else why it is not
  // ("must be 0 to 8, got 12").
  using Check = std::function<std::string(const Component& component)>;

  static bool Register(std::string_view typeName, std::string_view field, Check check);
  // False with `field` (the field's bare name) and `why` set at the first failing check.
  static bool Run(const Component& component, std::string& field, std::string& why);

  // The usual text of a whole number outside [lo, hi].
  static std::string OutOfRange(long long value, long long lo, long long hi);
};

}  // namespace engine
