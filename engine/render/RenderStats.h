#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct RenderCounter {
  std::string name;
  bool valid = false;
  int64_t value = 0;
};

// Render statistics for overlays. Headless there is no GPU to count: every counter reads as
// valid with the value tests set (0 by default).
class RenderStats {
 public:
  static RenderCounter Counter(std::string_view name);
  static void SetCounterForTests(std::string_view name, int64_t value);
  static void Reset();
};

}  // namespace engine
