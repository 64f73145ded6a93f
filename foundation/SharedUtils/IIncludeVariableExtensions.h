#pragma once

#include <string>

namespace Tolvane::SharedUtils {

// An object whose members VariableExtensions may write by name; told after each write.
class IIncludeVariableExtensions {
 public:
  virtual ~IIncludeVariableExtensions() = default;
  virtual void OnUpdatedVariable(const std::string& fieldName) = 0;
};

}  // namespace Tolvane::SharedUtils
