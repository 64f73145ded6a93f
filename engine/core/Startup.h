#pragma once

#include <functional>

namespace engine {

// Start-up hooks around the first scene, run in ascending order (ties in registration order).
// Registered before Engine::Init; kept until Clear.
class Startup {
 public:
  static void Before(int order, std::function<void()> hook);
  static void After(int order, std::function<void()> hook);
  static void RunBefore();
  static void RunAfter();
  static void Clear();
};

}  // namespace engine
