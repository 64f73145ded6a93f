#pragma once

#include <functional>
#include <utility>

#include "foundation/CoreLoop.h"

namespace Tolvane::GameCore {

// Hands a one-argument callback to the main thread, for completions that arrive on the
// console layer's dispatch thread.
class SafeExtension {
 public:
  SafeExtension() = delete;

  // Runs `callback(value)` on the main thread on a later frame; an empty callback hands over
  // nothing.
  template <class T>
  static void SafeInvoke(const std::function<void(T)>& callback, T value) {
    if (!callback) return;
    CoreLoop::InvokeSafe([callback, value = std::move(value)] { callback(value); });
  }
};

}  // namespace Tolvane::GameCore
