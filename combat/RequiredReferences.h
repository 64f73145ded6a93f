#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
}

// Remembers which required references of one component were reported missing. A mover skips
// the step that needs a missing reference every frame; one error per reference is enough.
class RequiredReferences final {
 public:
  // True when `present`. Otherwise logs, the first time for `name` only:
  // "<type> on "<object>" has no <name>; what needs it is skipped".
  bool Check(bool present, const engine::Component& owner, std::string_view name);

 private:
  std::vector<std::string> reported_;
};
