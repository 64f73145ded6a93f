#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// What a Java call raises: the Java side's exception, a class that cannot be found, a member
// that does not exist or gives another type, a null or disposed handle. By design an exception:
// callers catch it at the call site and treat the bridge as unavailable.
class JavaError : public std::runtime_error {
 public:
  explicit JavaError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
